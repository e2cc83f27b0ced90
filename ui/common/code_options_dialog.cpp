#include "ui/common/code_options_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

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

QString HexText(picture::TColour colour) {
  return QString::fromStdString(picture::HexOf(colour));
}

}  // namespace

TCodeOptionsDialog::TCodeOptionsDialog(const picture::TCodeOptions& current, QWidget* parent)
    : QDialog(parent), FCurrent(current) {
  setWindowTitle(QStringLiteral("Opções do código"));
  setObjectName(QStringLiteral("CodeOptionsDialog"));
  auto* form = new QFormLayout;

  FLevel = new QComboBox(this);
  for (const QString& name : kLevelNames) FLevel->addItem(name);
  FLevel->setCurrentIndex(current.Symbol.Level);
  FLevel->setObjectName(QStringLiteral("cbNivel"));
  form->addRow(QStringLiteral("&Nível de correção:"), FLevel);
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
  FModulePixels->setRange(1, picture::kMaxModulePixels);
  FModulePixels->setValue(current.ModulePixels);
  FModulePixels->setObjectName(QStringLiteral("sePixels"));
  form->addRow(QStringLiteral("&Pixels por módulo (PNG):"), FModulePixels);
  FModuleMm = new QDoubleSpinBox(this);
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

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QLineEdit* TCodeOptionsDialog::ColourRow(QFormLayout* form, const QString& caption,
                                         picture::TColour colour, const char* name) {
  auto* row = new QHBoxLayout;
  auto* edit = new QLineEdit(HexText(colour), this);
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{6}")), edit));
  edit->setObjectName(QLatin1String(name));
  auto* pick = new QPushButton(QStringLiteral("..."), this);
  connect(pick, &QPushButton::clicked, this, [this, edit] {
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

picture::TCodeOptions TCodeOptionsDialog::Options() const {
  picture::TCodeOptions options = FCurrent;
  options.Symbol.Level = static_cast<qr::TQRCodeLevel>(FLevel->currentIndex());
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
