#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <vector>

#include "batch/batch_hand_over.h"
#include "picture/paint_area.h"
#include "picture/preview_raster.h"
#include "picture/status_text.h"
#include "ui/common/button_shortcut.h"
#include "ui/common/dialogs.h"
#include "ui/common/error_guard.h"
#include "ui/common/radio_group.h"
#include "ui/common/remembered_choices.h"
#include "ui/common/remembered_folders.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/batch_run.h"
#include "ui/main_window/code_choice.h"
#include "ui/main_window/label_sheet_run.h"
#include "ui/main_window/locked_run.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/main_window/paint_box.h"
#include "ui/main_window/status_line.h"
#include "ui/main_window/symbol_export.h"
#include "ui/main_window/windows_memo.h"

namespace ui {
namespace {

constexpr QKeyCombination kGenerateKeys = Qt::CTRL | Qt::Key_G;
constexpr QKeyCombination kSaveKeys = Qt::CTRL | Qt::Key_S;
constexpr QKeyCombination kListDataKeys = Qt::CTRL | Qt::Key_L;
constexpr QKeyCombination kQuitKeys = Qt::CTRL | Qt::Key_Q;
constexpr QKeyCombination kStopKeys = Qt::Key_Escape;

// A caption as shown, without the "&" that marks its access key.
QString ShownCaption(QString caption) {
  return caption.remove(u'&');
}

}  // namespace

TForm1::TForm1(TDialogs& dialogs, batch::TBatchHandOver& handOver, QWidget* parent)
    : QWidget(parent), FDialogs(dialogs), FHandOver(handOver) {
  CreateControls();
  CreateParts();
  ConnectControls();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::CreateParts() {
  FStatus = std::make_unique<TStatusLine>(*StatusBar1, *StatusPanel2, *StatusPanel3);
  FCodeChoice = std::make_unique<TCodeChoice>(FDialogs, *this);
  // Only "Parar" stays usable while rows run: the text box shows each row, and the mode, the
  // folder, the list and the buttons would change the run under its feet. "Folha de etiquetas
  // (PDF)…" follows "Gerar".
  FRun = std::make_unique<TLockedRun>(
      std::vector<QWidget*>{rbSel, bGerar, bDados, bSair, bPasta, bOpcoes, bAssistente, VerifyBox},
      *Memo1, *bGravar, *bParar);
  TShownSymbol& shown = *this;
  FExport = std::make_unique<TSymbolExport>(FDialogs, *this, shown, *FStatus);
  FBatch =
      std::make_unique<TBatchRun>(FDialogs, *this, FHandOver, *FRun, shown, *FExport, *FStatus);
  FSheets = std::make_unique<TLabelSheetRun>(FDialogs, *this, FHandOver, *FRun, shown, *FStatus);
}

void TForm1::ConnectControls() {
  PaintBox1->SetPaintHandler([this](QPainter& painter) { PaintBox1Paint(painter); });
  PaintBox1->SetDragHandler([this] { RunGuarded(FDialogs, this, &TForm1::PreviewDrag); });
  connect(CopyAction, &QAction::triggered, this, [this] { Act(&TForm1::CopySymbol); });
  connect(PrintAction, &QAction::triggered, this, [this] { Act(&TForm1::PrintShownSymbol); });
  connect(Memo1, &TWindowsMemo::Changed, this,
          [this] { RunGuarded(FDialogs, this, &TForm1::Memo1Change); });
  connect(rbSel, &TRadioGroup::Clicked, this, [this] { Act(&TForm1::rbSelClick); });
  connect(VerifyBox, &QCheckBox::toggled, this,
          [this] { RunGuarded(FDialogs, this, &TForm1::VerifyBoxClick); });
  for (auto [button, handler] :
       {std::pair{bGerar, &TForm1::bGerarClick}, std::pair{bGravar, &TForm1::bGravarClick},
        std::pair{bDados, &TForm1::bDadosClick}, std::pair{bSair, &TForm1::bSairClick},
        std::pair{bPasta, &TForm1::bPastaClick}, std::pair{bParar, &TForm1::bPararClick},
        std::pair{bFolha, &TForm1::bFolhaClick}, std::pair{bOpcoes, &TForm1::bOpcoesClick},
        std::pair{bAssistente, &TForm1::bAssistenteClick}}) {
    connect(button, &QPushButton::clicked, this, [this, handler] { Act(handler); });
  }
  for (auto [button, keys] : {std::pair{bGerar, kGenerateKeys}, std::pair{bGravar, kSaveKeys},
                              std::pair{bDados, kListDataKeys}, std::pair{bSair, kQuitKeys},
                              std::pair{bParar, kStopKeys}}) {
    AddButtonShortcut(button, keys, ShownCaption(button->text()));
  }
  bGerar->installEventFilter(this);
  GerarEnabledChanged();
}

void TForm1::Act(void (TForm1::*handler)()) {
  // A warning is about what was last done: the next thing done takes it away.
  FStatus->ClearWarning();
  RunGuarded(FDialogs, this, handler);
}

void TForm1::RowsHandedOver(bool any) {
  bGerar->setEnabled(any);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bGerar && event->type() == QEvent::EnabledChange) GerarEnabledChanged();
  return QWidget::eventFilter(watched, event);
}

void TForm1::GerarEnabledChanged() {
  // Whoever enables "Gerar" (the list window's hand-over, a run's lock), its tooltip and the
  // other way to run the same rows follow.
  bFolha->setEnabled(bGerar->isEnabled());
  bGerar->setToolTip(bGerar->isEnabled()
                         ? ShortcutHint(ShownCaption(texts::kGenerate), kGenerateKeys)
                         : texts::kGenerateHowTo);
}

void TForm1::FormCreate() {
  FHandOver.ClearBatchArrays();
  SetClientHeight(kSingleModeClientHeight);
  Panel4->hide();
  Panel5->hide();
  bDados->hide();
  bPasta->hide();
  // Edit1 and the output folder start empty, so that "Gerar" asks for a folder before it writes
  // anything: the last run's folder is only where the folder dialog opens.
  sTC->setText(texts::CounterText(Memo1->TextLength(), kMaxTypedLength));
  FTextLength = Memo1->TextLength();
  FQRCodeBitmap = picture::TRaster();
  Update();
}

void TForm1::Memo1Change() {
  FTextLength = Memo1->TextLength();
  sTC->setText(texts::CounterText(FTextLength, kMaxTypedLength));
  Update();
}

void TForm1::rbSelClick() {
  const bool single = rbSel->ItemIndex() == kSingleModeItem;
  SetClientHeight(single ? kSingleModeClientHeight
                         : kSingleModeClientHeight + kBatchModeExtraHeight + kRunBarHeight);
  Panel4->setVisible(!single);
  Panel5->setVisible(!single);
  bGravar->setEnabled(single);
  bDados->setVisible(!single);
  bPasta->setVisible(!single);
}

void TForm1::Update() {
  // A sheet run's warning is about the rows, not the text shown now.
  FStatus->ClearWarning();
  FShownOptions = FCodeChoice->OptionsFor(Memo1->Text());
  FQRCodeBitmap = picture::PreviewRaster(Memo1->Text(), FShownOptions.Symbol);
  FPreviewLogo.Place(FQRCodeBitmap, FShownOptions.Symbol.Level, Logo());
  FStatus->SetPanel(StatusText());
  FStatus->SetLevelNote(
      LevelNote(), FCodeChoice->LevelMissedBy(Memo1->Text()).has_value() || FPreviewLogo.Refused());
  // Drawn before returning, so a batch run shows every row's symbol.
  if (PaintBox1->isVisible()) PaintBox1->repaint();
}

QString TForm1::StatusText() const {
  return ToQString(picture::StatusText(Memo1->Text(), picture::PreviewVersion(FQRCodeBitmap),
                                       FShownOptions.Symbol));
}

const logo::TLogoChoice& TForm1::Logo() const {
  return FCodeChoice->Logo();
}

QString TForm1::LevelNote() const {
  if (FPreviewLogo.Refused()) return texts::kLogoNotShownNote;
  if (const std::optional<qr::TQRCodeLevel> needed = FCodeChoice->LevelMissedBy(Memo1->Text())) {
    return texts::LevelMissedNote(texts::LevelLetter(*needed));
  }
  if (FCodeChoice->RaisedFor(Memo1->Text())) {
    return texts::LevelRaisedNote(texts::LevelLetter(FShownOptions.Symbol.Level));
  }
  return {};
}

void TForm1::PaintBox1Paint(QPainter& painter) {
  const picture::TRaster area =
      picture::PaintPreviewArea(FQRCodeBitmap, {PaintBox1->width(), PaintBox1->height()});
  QImage image(area.Rgb.data(), area.Width, area.Height, static_cast<qsizetype>(area.RowBytes()),
               QImage::Format_RGB888);
  const picture::TCodeOptions& options = FShownOptions;
  if (options.Dark != picture::kBlack || options.Light != picture::kWhite) {
    // Shown in the colours of the PNG, SVG and PDF pictures; the JPEG stays black on white.
    image = image.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.setColorTable({qRgb(options.Dark.R, options.Dark.G, options.Dark.B),
                         qRgb(options.Light.R, options.Light.G, options.Light.B)});
  }
  painter.drawImage(0, 0, image);
  FPreviewLogo.Paint(painter, FQRCodeBitmap, PaintBox1->size());
}

void TForm1::bPastaClick() {
  const std::optional<QString> folder = FDialogs.ExistingFolder(this, RememberedFolder(fuBatch));
  if (!folder) return;
  FOutputFolder = ToU16(*folder);
  Edit1->setText(*folder);
  RememberFolder(fuBatch, *folder);
}

void TForm1::VerifyBoxClick() {
  RememberVerifyEach(VerifyBox->isChecked());
}

void TForm1::bDadosClick() {
  if (FListWindow != nullptr) FListWindow->exec();
}

void TForm1::bSairClick() {
  QCoreApplication::quit();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (FRun->Running()) {
    // Quitting under a run would leave it mid-way; closing stops it as "Parar" does, and the
    // summary still tells what was written.
    FRun->Stop();
    event->ignore();
    return;
  }
  event->accept();
  QCoreApplication::quit();
}

bool TForm1::SingleMode() const {
  return rbSel->ItemIndex() == kSingleModeItem;
}

const std::u16string& TForm1::Text() const {
  return Memo1->Text();
}

void TForm1::Show(const std::u16string& text) {
  Memo1->SetText(text);
  Update();
}

void TForm1::Restore(const std::u16string& text) {
  Memo1->SetText(text);
}

const std::u16string& TForm1::CurrentFileName() const {
  return FBatch->CurrentFileName();
}

const picture::TRaster& TForm1::Image1() const {
  return FExport->Image1();
}

const picture::TCodeOptions& TForm1::CodeOptions() const {
  return FCodeChoice->Options();
}

void TForm1::bGravarClick() {
  if (!FCodeChoice->AcceptsLevelOf(Memo1->Text())) return;
  FExport->Gravar(SingleMode() ? std::nullopt
                               : std::optional<TBatchFile>({FOutputFolder, CurrentFileName()}));
}

std::optional<std::string> TForm1::SaveToJpegfile(int compress, files::TDurability durability) {
  return FExport->SaveToJpegfile(compress, durability);
}

void TForm1::CopySymbol() {
  FExport->CopySymbol();
}

void TForm1::PrintShownSymbol() {
  // A run owns the window until it ends: a print in the middle would start a run of its own.
  if (FRun->Running()) return;
  const int rows = FHandOver.CountBatchRows();
  if (!SingleMode() && rows > 0) {
    FSheets->Print(rows);
  } else {
    FExport->PrintSymbol();
  }
}

void TForm1::PreviewDrag() {
  FExport->Drag(*PaintBox1);
}

QMimeData* TForm1::SymbolMimeData(bool withFile) {
  return FExport->SymbolMimeData(withFile);
}

QString TForm1::DraggedFilePath() const {
  return FExport->DraggedFilePath();
}

void TForm1::bGerarClick() {
  FBatch->Run({SingleMode(), Edit1->text().isEmpty() ? std::u16string() : FOutputFolder,
               VerifyBox->isChecked()});
}

void TForm1::bPararClick() {
  FRun->Stop();
}

void TForm1::bFolhaClick() {
  FSheets->WriteToFile(FOutputFolder, VerifyBox->isChecked());
}

void TForm1::bOpcoesClick() {
  if (FCodeChoice->ChooseOptions()) Update();
}

void TForm1::bAssistenteClick() {
  const std::optional<std::u16string> text = FCodeChoice->AssistantText();
  if (!text) return;
  Memo1->SetText(*text);
  Update();  // also when the text is the one shown: its level may have changed
}

}  // namespace ui
