#pragma once
// "Opções do código", kept across runs with the remembered folders
// ($XDG_CONFIG_HOME/Selvar/SelvarQRCode.conf).

#include "picture/code_options.h"

namespace ui {

// The options last chosen; each value missing, out of range or unreadable (colours that break
// the contrast rule) is its default.
picture::TCodeOptions RememberedCodeOptions();

// Remembers options for this run and the next ones.
void RememberCodeOptions(const picture::TCodeOptions& options);

}  // namespace ui
