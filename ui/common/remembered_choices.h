#pragma once
// The choices the user made in the windows, kept across runs in the user's settings file
// (user_settings.h) with the remembered folders.

#include <optional>

#include "list/remembered_columns.h"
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

// "Importar ficheiro": whether the file type last chosen was the spreadsheet's; the list's until
// one is chosen.
bool RememberedSpreadsheetImport();
void RememberSpreadsheetImport(bool spreadsheet);

// The columns of FICHEIRO and TEXTO last chosen in the spreadsheet import; none until a
// spreadsheet was imported.
struct TImportColumns {
  std::optional<list::TRememberedColumn> Name, Text;
};
TImportColumns RememberedImportColumns();
void RememberImportColumns(const list::TRememberedColumn& name,
                           const list::TRememberedColumn& text);

}  // namespace ui
