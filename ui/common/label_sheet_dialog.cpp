/*
 * Lets the user set up a PDF of label sheets and judges each change at once. The controls
 * themselves hold the state: Choice() reads a fresh TSheetChoice from them, and Refresh() puts it
 * through the refusal checks, which decide whether OK is enabled and whether FPreview is called.
 * The constructor builds the controls, loads the starting choice with signals blocked, then fits
 * the side and refreshes once; later the controls' signals do this. Positions in the sheet and
 * caption lists stand for positions in FLayouts and values of TCaptionKind, so their orders must
 * match.
 */
#include "ui/common/label_sheet_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "ui/common/object_name.h"
#include "ui/common/text_conversion.h"

namespace ui {
namespace {

// Every text of the dialog.
const QString kTitle = QStringLiteral("Folha de etiquetas (PDF)");
const QString kLayoutLabel = QStringLiteral("&Folha:");
const QString kCaptionLabel = QStringLiteral("&Legenda:");
const QString kTemplateLabel = QStringLiteral("&Modelo da legenda:");
const QString kTemplateTip = QStringLiteral(
    "Uma linha por linha da legenda, duas no máximo: texto fixo e campos entre chavetas, "
    "como {n} (o número da linha) ou {Produto} (a coluna Produto da folha de cálculo).");
const QString kInsertField = QStringLiteral("Inserir campo…");
const QString kNumberField = QStringLiteral("{n}");
const QString kStartLabel = QStringLiteral("&Primeira etiqueta:");
const QString kCopiesLabel = QStringLiteral("Cópias de &cada etiqueta:");
const QString kSizeLabel = QStringLiteral("Tamanho do código:");
const QString kLargest = QStringLiteral("&Maior que cabe");
const QString kSide = QStringLiteral("Lado &de");
const QString kMmSuffix = QStringLiteral(" mm");
const QString kPreviewLabel = QStringLiteral("Primeira folha:");
const QString kCancel = QStringLiteral("Cancelar");
const QString kNoPreview =
    QStringLiteral("Sem miniatura: não foi possível desenhar a primeira folha.");
// By TCaptionKind's order.
const QString kCaptionNames[] = {QStringLiteral("Nome do ficheiro"), QStringLiteral("Texto"),
                                 QStringLiteral("Nenhuma"), QStringLiteral("Modelo")};

constexpr double kDefaultSideMm = 25;
constexpr int kSideDecimals = 1;
constexpr int kRefusalWidth = 320;
constexpr int kTemplateBoxLines = 3;  // room for the two lines and a glance at a third

}  // namespace

TLabelSheetDialog::TLabelSheetDialog(std::vector<sheet::TSheetLayout> layouts,
                                     const TSheetChoice& current,
                                     std::vector<std::u16string> columns, TSheetPreviewer preview,
                                     QWidget* parent)
    : QDialog(parent),
      FLayouts(std::move(layouts)),
      FColumns(std::move(columns)),
      FPreview(std::move(preview)) {
  CreateControls();
  ShowChoice(current);
  // The side is fitted before Refresh, so that the first refusal and thumbnail are worked out from
  // the fitted side.
  FitSide();
  Refresh();
}

void TLabelSheetDialog::CreateControls() {
  setWindowTitle(kTitle);
  setObjectName(QStringLiteral("LabelSheetDialog"));
  cbFolha = new QComboBox(this);
  for (const sheet::TSheetLayout& layout : FLayouts) cbFolha->addItem(LayoutCaption(layout));
  Name(cbFolha, "cbFolha");
  cbLegenda = new QComboBox(this);
  for (const QString& name : kCaptionNames) cbLegenda->addItem(name);
  Name(cbLegenda, "cbLegenda");
  CreateTemplateBox();
  seInicio = new QSpinBox(this);
  Name(seInicio, "seInicio");
  seCopias = new QSpinBox(this);
  seCopias->setRange(1, kMaxSheetCopies);
  Name(seCopias, "seCopias");
  rbMaior = new QRadioButton(kLargest, this);
  Name(rbMaior, "rbMaior");
  rbLado = new QRadioButton(kSide, this);
  Name(rbLado, "rbLado");
  seLado = new QDoubleSpinBox(this);
  seLado->setRange(kMinSheetCodeMm, kMaxSheetCodeMm);
  seLado->setDecimals(kSideDecimals);
  seLado->setSuffix(kMmSuffix);
  seLado->setValue(kDefaultSideMm);
  // "25,0 mm", as the rest of the window writes millimetres.
  seLado->setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal));
  Name(seLado, "seLado");
  lSemCodigo = new QLabel(this);
  lSemCodigo->setWordWrap(true);
  lSemCodigo->setFixedWidth(kRefusalWidth);
  lSemCodigo->setStyleSheet(QStringLiteral("color: #B00000"));
  Name(lSemCodigo, "lSemCodigo");
  lMiniatura = new QLabel(this);
  lMiniatura->setFrameShape(QFrame::Box);
  lMiniatura->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  Name(lMiniatura, "lMiniatura");
  // LayOutControls creates bOk, which Refresh uses, and the signals are connected last, so the
  // values set above cannot start a Refresh while a widget is still null.
  LayOutControls();
  ConnectControls();
}

void TLabelSheetDialog::CreateTemplateBox() {
  meModelo = new QPlainTextEdit(this);
  meModelo->setTabChangesFocus(true);
  meModelo->setToolTip(kTemplateTip);
  // Three lines of text, plus the frame and the document margin, each counted twice for top and
  // bottom.
  meModelo->setFixedHeight(meModelo->fontMetrics().lineSpacing() * kTemplateBoxLines +
                           2 * meModelo->frameWidth() +
                           static_cast<int>(2 * meModelo->document()->documentMargin()));
  Name(meModelo, "meModelo");
  cbCampos = new QComboBox(this);
  cbCampos->addItem(kInsertField);
  cbCampos->addItem(kNumberField);
  for (const std::u16string& column : FColumns) {
    cbCampos->addItem(QStringLiteral("{") + ToQString(column) + QStringLiteral("}"));
  }
  Name(cbCampos, "cbCampos");
}

void TLabelSheetDialog::InsertField(int item) {
  // Item 0 is the prompt, not a field.
  if (item <= 0) return;
  // This replaces any selected text, and textChanged then runs Refresh on the new template.
  meModelo->insertPlainText(cbCampos->itemText(item));
  const QSignalBlocker blocker(cbCampos);
  cbCampos->setCurrentIndex(0);
  meModelo->setFocus();
}

void TLabelSheetDialog::LayOutControls() {
  auto* side = new QHBoxLayout;
  side->addWidget(rbLado);
  side->addWidget(seLado);
  side->addStretch();
  auto* size = new QVBoxLayout;
  size->addWidget(rbMaior);
  size->addLayout(side);
  auto* form = new QFormLayout;
  form->addRow(kLayoutLabel, cbFolha);
  form->addRow(kCaptionLabel, cbLegenda);
  auto* made = new QVBoxLayout;
  made->addWidget(meModelo);
  made->addWidget(cbCampos);
  form->addRow(kTemplateLabel, made);
  form->addRow(kStartLabel, seInicio);
  form->addRow(kCopiesLabel, seCopias);
  form->addRow(kSizeLabel, size);
  auto* choices = new QVBoxLayout;
  choices->addLayout(form);
  choices->addWidget(lSemCodigo);
  choices->addStretch();
  auto* thumbnail = new QVBoxLayout;
  thumbnail->addWidget(new QLabel(kPreviewLabel, this));
  thumbnail->addWidget(lMiniatura);
  thumbnail->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(choices);
  columns->addLayout(thumbnail);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(kCancel);
  bOk = buttons->button(QDialogButtonBox::Ok);
  Name(bOk, "bOk");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);
  // Refresh greys OK while there is a refusal, so accept needs no check of its own.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TLabelSheetDialog::ConnectControls() {
  for (QComboBox* list : {cbFolha, cbLegenda}) {
    // A new sheet or caption kind changes the room for the code, so the side is fitted before
    // Refresh reads it. FitSide blocks seLado's signal, which keeps this to one Refresh from here.
    connect(list, &QComboBox::currentIndexChanged, this, [this] {
      FitSide();
      Refresh();
    });
  }
  for (QSpinBox* number : {seInicio, seCopias}) {
    connect(number, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  }
  // A side typed by hand is only checked, not fitted: Refresh leaves the number as it is.
  connect(seLado, &QDoubleSpinBox::valueChanged, this, [this] { Refresh(); });
  connect(meModelo, &QPlainTextEdit::textChanged, this, [this] { Refresh(); });
  // activated comes only from the user's own choice, so going back to item 0 in code does not call
  // InsertField again.
  connect(cbCampos, &QComboBox::activated, this, [this](int item) { InsertField(item); });
  // The two radio buttons share a parent and exclude each other, so rbLado toggles whichever of
  // them is chosen and rbMaior needs no connection.
  connect(rbLado, &QRadioButton::toggled, this, [this] { Refresh(); });
}

void TLabelSheetDialog::ShowChoice(const TSheetChoice& choice) {
  const sheet::TSheetLayout& layout = LayoutNamed(FLayouts, choice.Layout);
  // Without these blockers the setters below could run FitSide and Refresh on a mixture of old and
  // new values.
  const QSignalBlocker blockLayout(cbFolha), blockCaption(cbLegenda), blockStart(seInicio),
      blockCopies(seCopias), blockSide(seLado), blockKind(rbLado), blockTemplate(meModelo);
  // The position is worked out from the element's address, so layout must refer to an element of
  // FLayouts itself, not to a copy.
  cbFolha->setCurrentIndex(static_cast<int>(&layout - FLayouts.data()));
  cbLegenda->setCurrentIndex(static_cast<int>(choice.Caption));
  meModelo->setPlainText(ToQString(choice.CaptionTemplate));
  // The range goes first because a spin box clamps a value to the range it has at that moment:
  // with Qt's default of 0 to 99, a start of 120 would be cut to 99.
  seInicio->setRange(1, std::max(1, sheet::LabelsPerSheet(layout)));
  seInicio->setValue(StartOnSheet(layout, choice));
  seCopias->setValue(choice.Copies);
  (choice.CodeMm ? rbLado : rbMaior)->setChecked(true);
  // Without a CodeMm the box keeps the 25 mm set in CreateControls, as a first proposal for
  // rbLado.
  if (choice.CodeMm) seLado->setValue(*choice.CodeMm);
}

void TLabelSheetDialog::FitSide() {
  const sheet::TSheetLayout& layout =
      FLayouts.at(static_cast<std::size_t>(std::max(0, cbFolha->currentIndex())));
  const QSignalBlocker blocker(seLado);
  // This runs even while rbMaior is checked, so the greyed box already follows the sheet when the
  // user turns to rbLado.
  seLado->setValue(FittingCodeMm(layout, Choice().Caption != TCaptionKind::kNone, seLado->value()));
}

TSheetChoice TLabelSheetDialog::Choice() const {
  TSheetChoice choice;
  choice.Layout = FLayouts.at(static_cast<std::size_t>(std::max(0, cbFolha->currentIndex()))).Name;
  choice.Caption = static_cast<TCaptionKind>(std::max(0, cbLegenda->currentIndex()));
  choice.CaptionTemplate = ToU16(meModelo->toPlainText());
  choice.Start = seInicio->value();
  choice.Copies = seCopias->value();
  // An empty CodeMm stands for the largest code that fits.
  if (rbLado->isChecked()) choice.CodeMm = seLado->value();
  return choice;
}

void TLabelSheetDialog::Refresh() {
  const sheet::TSheetLayout& layout =
      FLayouts.at(static_cast<std::size_t>(std::max(0, cbFolha->currentIndex())));
  {
    // A start past a smaller sheet becomes its last label.
    const QSignalBlocker blocker(seInicio);
    // Going from label 30 to a sheet of 24 gives 24. The clamped value would otherwise signal a
    // nested Refresh.
    seInicio->setMaximum(std::max(1, sheet::LabelsPerSheet(layout)));
  }
  seLado->setEnabled(rbLado->isChecked());
  // Read after the clamp above, so that the checks and the thumbnail get a start that lies on this
  // sheet.
  const TSheetChoice choice = Choice();
  const bool byTemplate = choice.Caption == TCaptionKind::kTemplate;
  meModelo->setEnabled(byTemplate);
  cbCampos->setEnabled(byTemplate);
  // One refusal is shown at a time: the template is checked first, and NoCodeText is asked only
  // once it passes.
  QString refusal = CaptionTemplateRefusal(choice, FColumns);
  if (refusal.isEmpty()) refusal = NoCodeText(layout, choice);
  lSemCodigo->setText(refusal);
  lSemCodigo->setVisible(!refusal.isEmpty());
  bOk->setEnabled(refusal.isEmpty());
  // The page's place is kept, empty when OK is greyed: nothing is drawn that OK would not write.
  const int frame = 2 * lMiniatura->frameWidth();
  // The label takes the page's proportions: an A4 page, 210 by 297 mm, gives 240 * 297 / 210 = 339
  // pixels of height, plus the frame on both sides.
  lMiniatura->setMinimumSize(
      kThumbnailWidth + frame,
      static_cast<int>(kThumbnailWidth * layout.Page.HeightMm / layout.Page.WidthMm) + frame);
  if (!refusal.isEmpty()) {
    lMiniatura->clear();
    return;
  }
  try {
    // The drawing runs within the signal, and its pixmap replaces a kNoPreview text left by an
    // earlier failure.
    lMiniatura->setPixmap(QPixmap::fromImage(FPreview(choice, kThumbnailWidth)));
  } catch (const std::exception&) {
    // Called from the controls' signals, where no exception may go; the sheet can still be made.
    // The library's own (English) words stay out of the window.
    lMiniatura->setText(kNoPreview);
  }
}

}  // namespace ui
