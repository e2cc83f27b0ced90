#pragma once
// The user's settings file, $XDG_CONFIG_HOME/Selvar/SelvarQRCode.conf (~/.config when it is not
// set), where the remembered folders and choices are kept.

#include <QSettings>
#include <optional>

namespace ui {

// The settings, when their file is a regular one or not there yet; else none, and the program
// goes on with its defaults without a word: QSettings would wait for ever on a FIFO there.
std::optional<QSettings> UserSettings();

}  // namespace ui
