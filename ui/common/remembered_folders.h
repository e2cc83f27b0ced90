#pragma once
// The folders the user last worked in, kept across runs in the XDG config folder
// ($XDG_CONFIG_HOME/Selvar/SelvarQRCode.conf, ~/.config when it is not set), so that each
// dialog opens where the user left it. A settings file that is not a regular file (a FIFO, a
// folder) is neither read nor written: every dialog then opens in its default place.

#include <QSettings>
#include <QString>
#include <optional>

namespace ui {

enum TFolderUse {
  fuSave,      // "Gravar": the folder of the last picture saved
  fuListFile,  // the list window: the folder of the last list file imported or exported
  fuBatch,     // "...": the folder of the last batch run
};

// The folder last remembered for use, when it still is a folder; else empty (the dialog then
// opens in the platform's default place).
QString RememberedFolder(TFolderUse use);

// Remembers folder for use, for this run and the next ones.
void RememberFolder(TFolderUse use, const QString& folder);

// Remembers the folder that holds file.
void RememberFolderOf(TFolderUse use, const QString& file);

// The settings file the folders are kept in, for the other remembered choices; none when it is
// not a regular file.
std::optional<QSettings> UserSettings();

}  // namespace ui
