/*
 * Fills a form from the current options and reads its controls back into a new set of options. The
 * constructor lays out the rows in order and leaves the composite ones to ColourRow, LogoRows and
 * CaptionRows. Every change of logo goes through ShowLogo, which keeps the file, the preview, the
 * name and the controls that depend on them in step. FLevelChosen links the level box to the logo:
 * while it is false, the box follows the logo, and Options does not take the level from it.
 */
#include "ui/common/code_options_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "logo/logo_area.h"
#include "logo/logo_image.h"
#include "ui/common/dialogs.h"
#include "ui/common/logo_qimage.h"

namespace ui {
namespace {

// By ordinal: L, M, Q, H, with the share of the symbol that repairs damage.
const QString kLevelNames[] = {
    QStringLiteral("L (7%)"),
    QStringLiteral("M (15%)"),
    QStringLiteral("Q (25%)"),
    QStringLiteral("H (30%)"),
};
constexpr int kMmDecimals = 2;
constexpr double kMmStep = 0.1;
// The logo's size, in percent of the symbol's width; 0 shows "o maior que cabe".
constexpr double kPercent = 100;
constexpr int kLogoSizeDecimals = 1;
// By ordinal of picture::TCaptionSource.
const QString kCaptionSources[] = {
    QStringLiteral("Nenhuma"),
    QStringLiteral("O nome do ficheiro"),
    QStringLiteral("O texto do código"),
    QStringLiteral("Um texto fixo"),
};
const QString kLogoFilter = QStringLiteral("Imagens PNG, JPEG ou SVG (*.png *.jpg *.jpeg *.svg)");

QString HexText(picture::TColour colour) {
  return QString::fromStdString(picture::HexOf(colour));
}

}  // namespace

TCodeOptionsDialog::TCodeOptionsDialog(const picture::TCodeOptions& current, TDialogs& dialogs,
                                       QWidget* parent)
    : QDialog(parent), FCurrent(current), FDialogs(dialogs), FLevelChosen(current.LevelChosen) {
  setWindowTitle(QStringLiteral("Opções do código"));
  setObjectName(QStringLiteral("CodeOptionsDialog"));
  // Made without a parent: addLayout below hands it over to the dialog's own layout.
  auto* form = new QFormLayout;

  FLevel = new QComboBox(this);
  for (const QString& name : kLevelNames) FLevel->addItem(name);
  // The level's ordinal is the item's index, and Options casts the index back, so the items must
  // keep the order of the levels.
  FLevel->setCurrentIndex(current.Symbol.Level);
  FLevel->setObjectName(QStringLiteral("cbNivel"));
  form->addRow(QStringLiteral("&Nível de correção:"), FLevel);
  // Only a level the user picks holds against a logo's H.
  connect(FLevel, &QComboBox::activated, this, [this] { FLevelChosen = true; });
  FBoostLevel = new QCheckBox(QStringLiteral("&Subir o nível quando cabe"), this);
  FBoostLevel->setChecked(current.Symbol.BoostLevel);
  FBoostLevel->setObjectName(QStringLiteral("chkSubirNivel"));
  form->addRow(FBoostLevel);
  FEci = new QCheckBox(QStringLiteral("&UTF-8 com ECI"), this);
  FEci->setChecked(current.Symbol.Utf8Eci);
  FEci->setToolTip(
      QStringLiteral("Marca o texto como UTF-8, para que os leitores mostrem bem os acentos."));
  FEci->setObjectName(QStringLiteral("chkEci"));
  form->addRow(FEci);

  FQuietZone = new QSpinBox(this);
  FQuietZone->setRange(0, picture::kMaxQuietZone);
  FQuietZone->setValue(current.QuietZone);
  FQuietZone->setObjectName(QStringLiteral("seMargem"));
  form->addRow(QStringLiteral("&Margem (módulos):"), FQuietZone);
  FModulePixels = new QSpinBox(this);
  // The range is set before the value, because a spin box clips a value to the range it has at
  // that moment, and Qt's default range ends at 99.
  FModulePixels->setRange(1, picture::kMaxModulePixels);
  FModulePixels->setValue(current.ModulePixels);
  FModulePixels->setObjectName(QStringLiteral("sePixels"));
  form->addRow(QStringLiteral("&Pixels por módulo (PNG):"), FModulePixels);
  FModuleMm = new QDoubleSpinBox(this);
  // Set before the range and the value, since Qt rounds both to the number of decimals in force
  // when they are set.
  FModuleMm->setDecimals(kMmDecimals);
  // "1,00", as the rest of the window writes decimals.
  FModuleMm->setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal));
  FModuleMm->setSingleStep(kMmStep);
  FModuleMm->setRange(picture::kMinModuleMm, picture::kMaxModuleMm);
  FModuleMm->setValue(current.ModuleMm);
  FModuleMm->setObjectName(QStringLiteral("seMilimetros"));
  form->addRow(QStringLiteral("M&ilímetros por módulo (SVG, PDF):"), FModuleMm);
  FDark =
      ColourRow(form, QStringLiteral("Cor &escura (PNG, SVG, PDF):"), current.Dark, "edCorEscura");
  FLight =
      ColourRow(form, QStringLiteral("Cor &clara (PNG, SVG, PDF):"), current.Light, "edCorClara");
  // Needs FLevel to exist already: LogoRows ends by calling ShowLogo, which may set the level box.
  LogoRows(form);
  CaptionRows(form);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Returns the edit box so that Options can read the colour from it later; the "..." button only
// writes into that box and keeps no colour of its own.
QLineEdit* TCodeOptionsDialog::ColourRow(QFormLayout* form, const QString& caption,
                                         picture::TColour colour, const char* name) {
  auto* row = new QHBoxLayout;
  auto* edit = new QLineEdit(HexText(colour), this);
  // The validator lets a mere beginning such as "#12" stand in the box, so whoever reads the text
  // must be ready for an unfinished colour.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{6}")), edit));
  edit->setObjectName(QLatin1String(name));
  auto* pick = new QPushButton(QStringLiteral("..."), this);
  connect(pick, &QPushButton::clicked, this, [this, edit] {
    // A cancelled chooser returns an invalid colour, and the box then keeps its text.
    // QColor::name() writes #rrggbb, the form that the validator takes.
    const QColor chosen = QColorDialog::getColor(QColor(edit->text()), this);
    if (chosen.isValid()) edit->setText(chosen.name());
  });
  row->addWidget(edit);
  row->addWidget(pick);
  // A label of its own, so that its access key reaches the box ("&" would show in a row of a
  // layout).
  auto* label = new QLabel(caption, this);
  label->setBuddy(edit);
  form->addRow(label, row);
  return edit;
}

// Makes the controls first and calls ShowLogo last, because ShowLogo writes to the preview, the
// name, the "Retirar" button and the size box.
void TCodeOptionsDialog::LogoRows(QFormLayout* form) {
  FLogoPreview = new QLabel(this);
  FLogoPreview->setFixedSize(kLogoPreviewPixels, kLogoPreviewPixels);
  FLogoPreview->setAlignment(Qt::AlignCenter);
  FLogoPreview->setFrameShape(QFrame::StyledPanel);
  FLogoPreview->setObjectName(QStringLiteral("imLogotipo"));
  FLogoName = new QLabel(this);
  FLogoName->setObjectName(QStringLiteral("lbLogotipo"));
  auto* choose = new QPushButton(QStringLiteral("Escol&her…"), this);
  choose->setObjectName(QStringLiteral("bLogotipo"));
  connect(choose, &QPushButton::clicked, this, &TCodeOptionsDialog::ChooseLogo);
  FRemoveLogo = new QPushButton(QStringLiteral("Re&tirar"), this);
  FRemoveLogo->setObjectName(QStringLiteral("bRetirarLogotipo"));
  connect(FRemoveLogo, &QPushButton::clicked, this, &TCodeOptionsDialog::RemoveLogo);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(FLogoName);
  buttons->addWidget(choose);
  buttons->addWidget(FRemoveLogo);
  auto* row = new QHBoxLayout;
  row->addWidget(FLogoPreview);
  row->addLayout(buttons, 1);
  auto* label = new QLabel(QStringLiteral("&Logótipo ao centro:"), this);
  label->setBuddy(choose);
  form->addRow(label, row);

  FLogoSize = new QDoubleSpinBox(this);
  FLogoSize->setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal));
  FLogoSize->setDecimals(kLogoSizeDecimals);
  // Starts at 0 because Qt shows the special text only when the box is at its minimum.
  FLogoSize->setRange(0, logo::kMaxLogoShare * kPercent);
  FLogoSize->setSuffix(QStringLiteral(" %"));
  FLogoSize->setSpecialValueText(QStringLiteral("o maior que cabe"));
  // A missing share becomes 0 and so shows the special text; a share is otherwise multiplied by
  // 100, as 0.125 to 12,5 %.
  FLogoSize->setValue(FCurrent.LogoShare.value_or(0) * kPercent);
  FLogoSize->setToolTip(QStringLiteral(
      "O lado maior do logótipo, em percentagem da largura do código. Um logótipo maior do que a "
      "correção de erros consegue reparar é recusado, com o maior que cabe."));
  FLogoSize->setObjectName(QStringLiteral("seTamanhoLogotipo"));
  form->addRow(QStringLiteral("Tamanho do lo&gótipo:"), FLogoSize);
  const QString file = QString::fromStdString(FCurrent.LogoFile);
  // The window dropped a remembered logo that no longer reads; one that stopped since shows none.
  if (!ShowLogo(file)) ShowLogo(QString());
}

void TCodeOptionsDialog::CaptionRows(QFormLayout* form) {
  FCaption = new QComboBox(this);
  for (const QString& source : kCaptionSources) FCaption->addItem(source);
  // The index is the ordinal of TCaptionSource, and Options casts it back; kCaptionSources must
  // keep the same order.
  FCaption->setCurrentIndex(static_cast<int>(FCurrent.Caption));
  FCaption->setToolTip(QStringLiteral(
      "O texto escrito por baixo do código em \"Gravar\", na cópia, no arrastar e em "
      "\"Gerar\"."));
  FCaption->setObjectName(QStringLiteral("cbLegenda"));
  form->addRow(QStringLiteral("Legen&da:"), FCaption);
  FFixedCaption = new QLineEdit(QString::fromStdString(FCurrent.FixedCaption), this);
  FFixedCaption->setObjectName(QStringLiteral("edLegenda"));
  form->addRow(QStringLiteral("Te&xto da legenda:"), FFixedCaption);
  const auto followSource = [this] {
    FFixedCaption->setEnabled(FCaption->currentIndex() ==
                              static_cast<int>(picture::TCaptionSource::kFixed));
  };
  connect(FCaption, &QComboBox::currentIndexChanged, this, followSource);
  // Called once by hand: the index was set before the signal was connected, so nothing has yet
  // enabled or disabled the text box.
  followSource();
}

// Returns false when LoadLogo refuses the file with a TLogoError. The load comes before any change
// to the controls, so the former logo, name and level then stay as they were. An empty path loads
// nothing and returns true, which makes it a dependable fallback for LogoRows.
bool TCodeOptionsDialog::ShowLogo(const QString& path) {
  if (!path.isEmpty()) {
    try {
      const logo::TLogoImage image = logo::LoadLogo(path.toStdString());
      // Fits the picture into the preview's square with its proportions kept: 200 by 100 pixels
      // become 64 by 32.
      FLogoPreview->setPixmap(
          QPixmap::fromImage(LogoQImage(image.Pixels)
                                 .scaled(kLogoPreviewPixels, kLogoPreviewPixels,
                                         Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } catch (const logo::TLogoError&) {
      return false;
    }
    FLogoName->setText(QFileInfo(path).fileName());
  } else {
    FLogoPreview->clear();
    FLogoName->setText(QStringLiteral("Nenhum"));
  }
  // Reached only with a logo that was read or with none, so FLogoFile never names a file that
  // ShowLogo refused.
  FLogoFile = path;
  FRemoveLogo->setEnabled(!path.isEmpty());
  FLogoSize->setEnabled(!path.isEmpty());
  // Without a logo the box goes back to the level the dialog was opened with. setCurrentIndex does
  // not emit activated, so this change does not count as the user's pick and FLevelChosen stays
  // false.
  if (!FLevelChosen) FLevel->setCurrentIndex(path.isEmpty() ? FCurrent.Symbol.Level : qr::qrLevelH);
  return true;
}

void TCodeOptionsDialog::ChooseLogo() {
  // Passes on the folder of the present logo, or an empty string when there is none.
  const std::optional<QString> path = FDialogs.OpenFileName(
      this, {QStringLiteral("Escolher o logótipo"), kLogoFilter, QString(),
             FLogoFile.isEmpty() ? QString() : QFileInfo(FLogoFile).absolutePath()});
  if (!path) return;
  // The message needs no undoing before it, as ShowLogo leaves the former logo in place when it
  // fails.
  if (!ShowLogo(*path)) FDialogs.ShowMessage(this, LogoUnusableText(*path));
}

void TCodeOptionsDialog::RemoveLogo() {
  ShowLogo(QString());
}

// Starts from a copy of FCurrent, so an option that has no control here comes back unchanged.
picture::TCodeOptions TCodeOptionsDialog::Options() const {
  picture::TCodeOptions options = FCurrent;
  options.LevelChosen = FLevelChosen;
  // The box may show H only because of a logo. Without a pick the former level is returned
  // instead, and LevelChosen = false tells the caller that the level is still open.
  options.Symbol.Level =
      FLevelChosen ? static_cast<qr::TQRCodeLevel>(FLevel->currentIndex()) : FCurrent.Symbol.Level;
  options.LogoFile = FLogoFile.toStdString();
  options.Caption = static_cast<picture::TCaptionSource>(FCaption->currentIndex());
  // Returned whatever the source is, so that a fixed text is not lost while another caption is in
  // use.
  options.FixedCaption = FFixedCaption->text().toStdString();
  options.LogoShare.reset();
  // At 0 the share stays empty, which stands for the largest logo that fits. Otherwise the
  // percentage is divided by 100, 12,5 giving 0.125, and a result under kMinLogoShare is raised to
  // it. The box is read even while it is disabled, so the size outlasts the removal of the logo.
  if (FLogoSize->value() > 0) {
    options.LogoShare = std::max(FLogoSize->value() / kPercent, logo::kMinLogoShare);
  }
  options.Symbol.BoostLevel = FBoostLevel->isChecked();
  options.Symbol.Utf8Eci = FEci->isChecked();
  options.QuietZone = FQuietZone->value();
  options.ModulePixels = FModulePixels->value();
  options.ModuleMm = FModuleMm->value();
  options.Dark = picture::ColourOfHex(FDark->text().toStdString()).value_or(FCurrent.Dark);
  options.Light = picture::ColourOfHex(FLight->text().toStdString()).value_or(FCurrent.Light);
  return options;
}

}  // namespace ui
