#pragma once
// The "Opções do código" dialog: level, raised level, UTF-8 with ECI, quiet zone, module sizes,
// colours, a logo in the centre (its file, a small preview and its size) and the caption under
// the pictures. It only asks; the window checks the colours and keeps what was chosen.

#include <QDialog>
#include <QString>

#include "picture/code_options.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ui {

class TDialogs;

class TCodeOptionsDialog : public QDialog {
 public:
  // The logo's file is chosen through dialogs, which outlives the dialog.
  TCodeOptionsDialog(const picture::TCodeOptions& current, TDialogs& dialogs, QWidget* parent);

  // What the controls show; a colour box left unfinished keeps its colour of before. The level is
  // the one chosen only once the user picked one (LevelChosen), in this dialog or before.
  picture::TCodeOptions Options() const;

  // The logo's preview is this many pixels a side at most.
  static constexpr int kLogoPreviewPixels = 64;

  // "Escolher…": a logo file through the dialogs; one that cannot be used is refused with a
  // message and the logo of before stays.
  void ChooseLogo();
  // "Retirar": no logo.
  void RemoveLogo();

 private:
  // A row of form: a box for the colour as #rrggbb and "..." that opens the colour chooser.
  QLineEdit* ColourRow(QFormLayout* form, const QString& caption, picture::TColour colour,
                       const char* name);
  // The logo row: the preview, the file's name, "Escolher…", "Retirar" and the size.
  void LogoRows(QFormLayout* form);
  // Shows path's logo (empty: none), its size box enabled with it; the level box shows H while a
  // logo is chosen and no level was.
  bool ShowLogo(const QString& path);
  // "Legenda": where the caption comes from, and the fixed text, its box enabled with it.
  void CaptionRows(QFormLayout* form);

  picture::TCodeOptions FCurrent;
  QComboBox* FLevel = nullptr;
  QCheckBox* FBoostLevel = nullptr;
  QCheckBox* FEci = nullptr;
  QSpinBox* FQuietZone = nullptr;
  QSpinBox* FModulePixels = nullptr;
  QDoubleSpinBox* FModuleMm = nullptr;
  QLineEdit* FDark = nullptr;
  QLineEdit* FLight = nullptr;
  TDialogs& FDialogs;
  QString FLogoFile;
  bool FLevelChosen = false;
  QLabel* FLogoPreview = nullptr;
  QLabel* FLogoName = nullptr;
  QPushButton* FRemoveLogo = nullptr;
  QDoubleSpinBox* FLogoSize = nullptr;
  QComboBox* FCaption = nullptr;
  QLineEdit* FFixedCaption = nullptr;
};

}  // namespace ui
