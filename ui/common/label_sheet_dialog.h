#pragma once
// "Folha de etiquetas (PDF)…": the sheet, the caption under each code (a kind, or a template of
// two lines at most whose fields the rows' spreadsheet columns offer), the first label, the
// codes' size and the copies of each label, with a thumbnail of the first page as the marked rows
// will fill it, drawn again at every change. A choice that gives no code is told under the choices,
// and OK waits for another, while the thumbnail stays empty.

#include <QDialog>
#include <string>
#include <vector>

#include "sheet/sheet_layout.h"
#include "ui/common/dialogs.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ui {

class TLabelSheetDialog : public QDialog {
  Q_OBJECT

 public:
  // The thumbnail's width in pixels.
  static constexpr int kThumbnailWidth = 240;

  // layouts must not be empty; current is shown first (an unknown layout as the first one).
  // columns: the header of the rows' spreadsheet, whose names the template box offers (none: {n}
  // alone).
  TLabelSheetDialog(std::vector<sheet::TSheetLayout> layouts, const TSheetChoice& current,
                    std::vector<std::u16string> columns, TSheetPreviewer preview,
                    QWidget* parent = nullptr);

  // The choices as they stand.
  TSheetChoice Choice() const;

 private:
  void CreateControls();
  // The caption template's box and the list of the fields it can take.
  void CreateTemplateBox();
  // The field chosen in cbCampos goes into the template at the cursor.
  void InsertField(int item);
  // The choices left of the first sheet's thumbnail, "OK" and "Cancelar" below.
  void LayOutControls();
  // Every change of a choice refreshes the refusal and the thumbnail.
  void ConnectControls();
  void ShowChoice(const TSheetChoice& choice);
  // The code's side follows the sheet and the caption: one that does not fit their labels becomes
  // the largest that does.
  void FitSide();
  // The first label's range follows the sheet; the refusal, OK and the thumbnail follow the
  // choices.
  void Refresh();

  std::vector<sheet::TSheetLayout> FLayouts;
  std::vector<std::u16string> FColumns;
  TSheetPreviewer FPreview;
  QComboBox* cbFolha = nullptr;
  QComboBox* cbLegenda = nullptr;
  QPlainTextEdit* meModelo = nullptr;
  QComboBox* cbCampos = nullptr;
  QSpinBox* seInicio = nullptr;
  QSpinBox* seCopias = nullptr;
  QRadioButton* rbMaior = nullptr;
  QRadioButton* rbLado = nullptr;
  QDoubleSpinBox* seLado = nullptr;
  QLabel* lSemCodigo = nullptr;
  QLabel* lMiniatura = nullptr;
  QPushButton* bOk = nullptr;
};

}  // namespace ui
