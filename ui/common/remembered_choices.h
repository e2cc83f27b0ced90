#pragma once
// The choices the user made in the windows, kept across runs in the user's settings file
// (user_settings.h) with the remembered folders.

#include "ui/common/sheet_choice.h"

namespace ui {

// "Verificar cada código": whether a batch run reads every file back; on until the user turns it
// off.
bool RememberedVerifyEach();
void RememberVerifyEach(bool verify);

// "Folha de etiquetas (PDF)…" as last chosen; each value missing or out of range is the first
// start's: L7160, the file name as caption, label 1, the largest code.
TSheetChoice RememberedSheetChoice();
void RememberSheetChoice(const TSheetChoice& choice);

}  // namespace ui
