#pragma once
// The import dialog of a spreadsheet file, as LibreOffice's text import: the separator
// ("Automático" detects it), whether the first line is a header, the columns that give FICHEIRO
// and TEXTO, and a preview of the first rows as they will be imported, kept up to date with every
// choice.

#include <QDialog>

#include "list/spreadsheet_reader.h"
#include "ui/common/dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace ui {

class TSpreadsheetImportDialog : public QDialog {
  Q_OBJECT

 public:
  // Rows shown in the preview.
  static constexpr int kPreviewRows = 10;

  // Opens on start's header row (none: detected) and columns (by number); the separator is
  // detected.
  TSpreadsheetImportDialog(TSpreadsheetPreviewer preview, const list::TSpreadsheetOptions& start,
                           QWidget* parent = nullptr);

  // The choices as they stand: the header and the columns as shown, the separator as chosen.
  list::TSpreadsheetOptions Options() const;

 private:
  void CreateControls();
  // Reads the preview again for the choices; the header box follows the detection until the
  // user ticks or clears it, and the column lists follow the first record's columns.
  void Refresh();
  void FillColumns(const list::TSpreadsheetReading& reading);
  // The column a list shows before the user chooses one: start's, as an index.
  int FirstColumn(const QComboBox& list) const;
  void ShowRows(const list::TSpreadsheetPreview& preview);

  TSpreadsheetPreviewer FPreview;
  list::TSpreadsheetOptions FStart;
  bool FHeaderChosen = false;
  QComboBox* cbSeparator = nullptr;
  QCheckBox* chkHeader = nullptr;
  QComboBox* cbFicheiro = nullptr;
  QComboBox* cbTexto = nullptr;
  QLabel* lDetected = nullptr;
  QTableWidget* gPreview = nullptr;
};

}  // namespace ui
