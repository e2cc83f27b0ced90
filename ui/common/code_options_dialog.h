#pragma once
// The "Opções do código" dialog: level, raised level, UTF-8 with ECI, quiet zone, module sizes
// and colours. It only asks; the window checks the colours and keeps what was chosen.

#include <QDialog>

#include "picture/code_options.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

namespace ui {

class TCodeOptionsDialog : public QDialog {
 public:
  TCodeOptionsDialog(const picture::TCodeOptions& current, QWidget* parent);

  // What the controls show; a colour box left unfinished keeps its colour of before.
  picture::TCodeOptions Options() const;

 private:
  // A row of form: a box for the colour as #rrggbb and "..." that opens the colour chooser.
  QLineEdit* ColourRow(QFormLayout* form, const QString& caption, picture::TColour colour,
                       const char* name);

  picture::TCodeOptions FCurrent;
  QComboBox* FLevel = nullptr;
  QCheckBox* FBoostLevel = nullptr;
  QCheckBox* FEci = nullptr;
  QSpinBox* FQuietZone = nullptr;
  QSpinBox* FModulePixels = nullptr;
  QDoubleSpinBox* FModuleMm = nullptr;
  QLineEdit* FDark = nullptr;
  QLineEdit* FLight = nullptr;
};

}  // namespace ui
