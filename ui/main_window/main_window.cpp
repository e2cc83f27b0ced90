#include "ui/main_window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDrag>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "batch/batch_file_path.h"
#include "batch/batch_hand_over.h"
#include "batch/batch_row.h"
#include "files/file_error.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_file.h"
#include "picture/paint_area.h"
#include "picture/picture_file.h"
#include "picture/preview_raster.h"
#include "picture/status_text.h"
#include "picture/symbol_picture.h"
#include "qr/byte_mode_capacity.h"
#include "sheet/sheet_writer.h"
#include "text/utf8.h"
#include "ui/common/button_shortcut.h"
#include "ui/common/dialogs.h"
#include "ui/common/error_guard.h"
#include "ui/common/object_name.h"
#include "ui/common/radio_group.h"
#include "ui/common/remembered_choices.h"
#include "ui/common/remembered_code_options.h"
#include "ui/common/remembered_folders.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/batch_run_lock.h"
#include "ui/main_window/batch_tally.h"
#include "ui/main_window/label_sheets.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/main_window/paint_box.h"
#include "ui/main_window/sheet_print.h"
#include "ui/main_window/symbol_print.h"
#include "ui/main_window/windows_memo.h"

namespace ui {
namespace {

constexpr int kClientWidth = 764;
constexpr int kPreviewSide = 402;
constexpr int kButtonBarHeight = 41;
constexpr int kFolderBarHeight = 38;
constexpr int kStatusBarHeight = 20;
constexpr int kSingleModeItem = 0;
constexpr int kJpegQuality = 100;
constexpr QRgb kSilver = 0xC0C0C0;
constexpr int kCaptionRoom = 6;  // beyond Qt's size hint, each side of a button's caption
constexpr int kOptionsToQuitGap = 10;
constexpr int kAssistantGap = 12;
// "Verificar cada código" at the folder bar's left, and its gap to "Pasta para os ficheiros:".
constexpr int kVerifyBoxLeft = 10, kVerifyBoxGap = 16;
// The folder bar: "..." and the folder box follow the label; the box ends at x = 740.
constexpr int kLabelToButtonGap = 4;
constexpr QRect kPastaPlace(129, 8, 36, 22);
constexpr int kButtonToFolderGap = 6;
constexpr int kFolderTop = 9, kFolderRight = 740, kFolderHeight = 21;
// "Folha de etiquetas (PDF)…" ends the folder bar, right of a shorter folder box.
constexpr int kFolderToSheetGap = 8;
// The file name the PDF of a print is written under, in a folder of its own.
constexpr char kPrintedSheetsName[] = "etiquetas.pdf";

constexpr QKeyCombination kGenerateKeys = Qt::CTRL | Qt::Key_G;
constexpr QKeyCombination kSaveKeys = Qt::CTRL | Qt::Key_S;
constexpr QKeyCombination kListDataKeys = Qt::CTRL | Qt::Key_L;
constexpr QKeyCombination kQuitKeys = Qt::CTRL | Qt::Key_Q;
constexpr QKeyCombination kStopKeys = Qt::Key_Escape;

// The work panels sit in a thin frame on the white window; the bars carry the theme's colour.
constexpr char kWorkPanelStyle[] = "QFrame#%1 { background: white; border: 1px solid #8FB3D9; }";
constexpr char kBarStyle[] =
    "QFrame#%1 { background: #DCEBFA; border: none; border-top: 1px solid #8FB3D9; }";

QFrame* MakePanel(QWidget* parent, const char* name, const char* style, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  Name(panel, name);
  panel->setStyleSheet(QString::fromLatin1(style).arg(QLatin1String(name)));
  panel->setGeometry(geometry);
  return panel;
}

// The save dialog's filters: the JPEG that "Gravar" has always written first and by default, then
// the formats of `selvarqr image`.
struct TSaveFilter {
  const QString& Filter;
  picture::TPictureFormat Format;
};

const TSaveFilter kSaveFilters[] = {
    {texts::kJpegFilter, picture::TPictureFormat::kJpeg},
    {texts::kPngFilter, picture::TPictureFormat::kPng},
    {texts::kSvgFilter, picture::TPictureFormat::kSvg},
    {texts::kPdfFilter, picture::TPictureFormat::kPdf},
};

QString SaveFilters() {
  QStringList filters;
  for (const TSaveFilter& entry : kSaveFilters) filters << entry.Filter;
  return filters.join(QStringLiteral(";;"));
}

picture::TPictureFormat FormatOfFilter(const QString& filter) {
  for (const TSaveFilter& entry : kSaveFilters) {
    if (entry.Filter == filter) return entry.Format;
  }
  return picture::TPictureFormat::kJpeg;
}

// The suffixes that name a picture format, in any case.
struct TFormatSuffix {
  const char* Suffix;
  picture::TPictureFormat Format;
};

constexpr TFormatSuffix kFormatSuffixes[] = {
    {"jpg", picture::TPictureFormat::kJpeg}, {"jpeg", picture::TPictureFormat::kJpeg},
    {"png", picture::TPictureFormat::kPng},  {"svg", picture::TPictureFormat::kSvg},
    {"pdf", picture::TPictureFormat::kPdf},
};

// A name typed with a picture suffix gets that format, whichever filter is chosen: a PNG called
// "code.jpg" would be opened as a JPEG and fail. Any other name has the filter's format (and the
// dialog has added the filter's suffix to a name without one).
picture::TPictureFormat FormatOfChoice(const TSaveChoice& choice) {
  const QString suffix = QFileInfo(choice.Path).suffix();
  for (const TFormatSuffix& entry : kFormatSuffixes) {
    if (suffix.compare(QLatin1String(entry.Suffix), Qt::CaseInsensitive) == 0) return entry.Format;
  }
  return FormatOfFilter(choice.Filter);
}

QPushButton* MakeButton(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(geometry);
  return button;
}

// Puts the text the user typed back into the text box when a batch run ends, however it ends.
class TTypedTextKeeper {
 public:
  explicit TTypedTextKeeper(TWindowsMemo& memo) : FMemo(memo), FTyped(memo.Text()) {}
  TTypedTextKeeper(const TTypedTextKeeper&) = delete;
  TTypedTextKeeper& operator=(const TTypedTextKeeper&) = delete;
  ~TTypedTextKeeper() { FMemo.SetText(FTyped); }

 private:
  TWindowsMemo& FMemo;
  const std::u16string FTyped;
};

// A caption as shown, without the "&" that marks its access key.
QString ShownCaption(QString caption) {
  return caption.remove(u'&');
}

}  // namespace

TForm1::TForm1(TDialogs& dialogs, batch::TBatchHandOver& handOver, QWidget* parent)
    : QWidget(parent), FDialogs(dialogs), FHandOver(handOver) {
  CreateControls();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
  SetUpWindow();
  CreateTextPanel();
  CreatePreviewPanel();
  CreateButtonBar();
  CreateFolderBar();
  CreateStatusBar();
  ConnectControls();
}

void TForm1::SetUpWindow() {
  setWindowTitle(kApplicationTitle);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  QFont font = this->font();
  font.setPixelSize(11);
  setFont(font);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() -
         QPoint(kClientWidth / 2, kSingleModeClientHeight / 2));
  }
}

void TForm1::CreateTextPanel() {
  Panel2 = MakePanel(this, "Panel2", kWorkPanelStyle, QRect(8, 8, 320, 410));
  Label1 = new QLabel(texts::kTextToEncode, Panel2);
  Label1->move(8, 4);
  Name(Label1, "Label1");
  sTC = new QLabel(Panel2);
  sTC->setGeometry(205, 4, 100, 16);  // right edge at x = 305
  sTC->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sTC->setStyleSheet(QStringLiteral("color: red"));
  Name(sTC, "sTC");
  Memo1 = new TWindowsMemo(kMaxTypedLength, Panel2);
  Memo1->setGeometry(8, 23, 297, 314);
  Memo1->SetText(std::u16string(texts::kPlaceholder) + u"\r\n");
  Name(Memo1, "Memo1");
  Label1->setBuddy(Memo1);
  rbSel = new TRadioGroup(texts::kModeCaption, {texts::kSingleMode, texts::kBatchMode}, 2, Panel2);
  rbSel->setGeometry(8, 343, 284, 46);
  rbSel->SetItemIndex(kSingleModeItem);
  Name(rbSel, "rbSel");
}

void TForm1::CreatePreviewPanel() {
  Panel1 = MakePanel(this, "Panel1", kWorkPanelStyle, QRect(334, 8, 410, 410));
  PaintBox1 = new TPaintBox(Panel1);
  PaintBox1->setGeometry(2, 2, kPreviewSide, kPreviewSide);
  // A click on the preview gives it the focus, so that Ctrl+C copies the symbol, not text.
  PaintBox1->setFocusPolicy(Qt::ClickFocus);
  Name(PaintBox1, "PaintBox1");
  CopyAction = new QAction(texts::kCopy, this);
  CopyAction->setShortcut(QKeySequence::Copy);
  CopyAction->setShortcutContext(Qt::WindowShortcut);
  CopyAction->setObjectName(QStringLiteral("CopyAction"));
  addAction(CopyAction);
  PaintBox1->addAction(CopyAction);
  PrintAction = new QAction(texts::kPrint, this);
  PrintAction->setShortcut(QKeySequence::Print);
  PrintAction->setShortcutContext(Qt::WindowShortcut);
  PrintAction->setObjectName(QStringLiteral("PrintAction"));
  addAction(PrintAction);
  PaintBox1->addAction(PrintAction);
  PaintBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::CreateButtonBar() {
  Panel3 = MakePanel(this, "Panel3", kBarStyle, QRect(0, 0, kClientWidth, kButtonBarHeight));
  bGerar = MakeButton(Panel3, texts::kGenerate, QRect(8, 7, 90, 28));
  bGerar->setEnabled(false);
  Name(bGerar, "bGerar");
  bGravar = MakeButton(Panel3, texts::kSave, QRect(104, 6, 90, 28));
  Name(bGravar, "bGravar");
  bDados = MakeButton(Panel3, texts::kListData, QRect(207, 6, 137, 28));
  // As wide as its caption needs: 137 pixels clip it with Debian's fonts. Fusion's size hint
  // leaves the caption touching the frame, so it gets the room the other captions have.
  bDados->resize(std::max(bDados->width(), bDados->sizeHint().width() + 2 * kCaptionRoom),
                 bDados->height());
  Name(bDados, "bDados");
  bSair = MakeButton(Panel3, texts::kQuit, QRect(656, 7, 90, 28));
  Name(bSair, "bSair");
  bOpcoes = MakeButton(Panel3, texts::kCodeOptions, QRect(0, 6, 0, 28));
  const int opcoesWidth = bOpcoes->sizeHint().width() + 2 * kCaptionRoom;
  bOpcoes->setGeometry(bSair->x() - kOptionsToQuitGap - opcoesWidth, 6, opcoesWidth, 28);
  Name(bOpcoes, "bOpcoes");
  // Right of "Dados para os códigos" (shown in batch mode only), however wide its caption made it.
  bAssistente = MakeButton(Panel3, texts::kAssistant,
                           QRect(bDados->geometry().right() + 1 + kAssistantGap, 6, 100, 28));
  Name(bAssistente, "bAssistente");
  bParar = MakeButton(Panel3, texts::kStop, bGravar->geometry());
  bParar->hide();
  Name(bParar, "bParar");
}

void TForm1::CreateFolderBar() {
  Panel4 = MakePanel(this, "Panel4", kBarStyle, QRect(0, 0, kClientWidth, kFolderBarHeight));
  // First in the bar that only a batch run shows: the button bar has no room left for it.
  VerifyBox = new QCheckBox(texts::kVerifyEach, Panel4);
  VerifyBox->setToolTip(texts::kVerifyEachHint);
  VerifyBox->setGeometry(kVerifyBoxLeft, 8, VerifyBox->sizeHint().width(), 22);
  VerifyBox->setChecked(RememberedVerifyEach());
  VerifyBox->hide();
  Name(VerifyBox, "VerifyBox");
  Label2 = new QLabel(texts::kFolderLabel, Panel4);
  Label2->move(VerifyBox->geometry().right() + 1 + kVerifyBoxGap, 13);
  Label2->resize(Label2->sizeHint());
  Name(Label2, "Label2");
  // "..." goes right of the label's measured text: with Debian's fonts the label is wider than
  // the 119 pixels left of x = 129, and "..." would cover its end.
  const int pastaLeft =
      std::max(kPastaPlace.left(), Label2->geometry().right() + 1 + kLabelToButtonGap);
  bPasta = MakeButton(Panel4, texts::kPickFolder,
                      kPastaPlace.translated(pastaLeft - kPastaPlace.left(), 0));
  Name(bPasta, "bPasta");
  Label2->setBuddy(bPasta);  // "..." has no letter; Alt+P on the label clicks it
  bFolha = MakeButton(Panel4, texts::kLabelSheet, QRect(0, 8, 0, 22));
  const int folhaWidth = bFolha->sizeHint().width() + 2 * kCaptionRoom;
  bFolha->setGeometry(kFolderRight - folhaWidth, 8, folhaWidth, 22);
  bFolha->setEnabled(false);
  Name(bFolha, "bFolha");
  Edit1 = new QLineEdit(Panel4);
  const int folderLeft = bPasta->geometry().right() + 1 + kButtonToFolderGap;
  Edit1->setGeometry(folderLeft, kFolderTop, bFolha->x() - kFolderToSheetGap - folderLeft,
                     kFolderHeight);
  Edit1->setReadOnly(true);
  Edit1->setEnabled(false);
  Name(Edit1, "Edit1");
}

void TForm1::CreateStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setAutoFillBackground(true);
  QPalette silver = StatusBar1->palette();
  silver.setColor(QPalette::Window, QColor(kSilver));
  StatusBar1->setPalette(silver);
  StatusPanel1 = new QLabel(kApplicationTitle, StatusBar1);
  StatusPanel1->setFixedWidth(200);
  StatusPanel1->setAlignment(Qt::AlignCenter);
  Name(StatusPanel1, "StatusPanel1");
  StatusPanel2 = new QLabel(StatusBar1);
  StatusPanel2->setFixedWidth(400);  // room for the level and "ECI" after the capacity
  StatusPanel2->setAlignment(Qt::AlignCenter);
  Name(StatusPanel2, "StatusPanel2");
  StatusBar1->addWidget(StatusPanel1);
  StatusBar1->addWidget(StatusPanel2);
  Name(StatusBar1, "StatusBar1");
}

void TForm1::ConnectControls() {
  PaintBox1->SetPaintHandler([this](QPainter& painter) { PaintBox1Paint(painter); });
  PaintBox1->SetDragHandler([this] { RunGuarded(FDialogs, this, &TForm1::PreviewDrag); });
  connect(CopyAction, &QAction::triggered, this,
          [this] { RunGuarded(FDialogs, this, &TForm1::CopySymbol); });
  connect(PrintAction, &QAction::triggered, this,
          [this] { RunGuarded(FDialogs, this, &TForm1::PrintShownSymbol); });
  connect(Memo1, &TWindowsMemo::Changed, this,
          [this] { RunGuarded(FDialogs, this, &TForm1::Memo1Change); });
  connect(rbSel, &TRadioGroup::Clicked, this,
          [this] { RunGuarded(FDialogs, this, &TForm1::rbSelClick); });
  connect(VerifyBox, &QCheckBox::toggled, this,
          [this] { RunGuarded(FDialogs, this, &TForm1::VerifyBoxClick); });
  for (auto [button, handler] :
       {std::pair{bGerar, &TForm1::bGerarClick}, std::pair{bGravar, &TForm1::bGravarClick},
        std::pair{bDados, &TForm1::bDadosClick}, std::pair{bSair, &TForm1::bSairClick},
        std::pair{bPasta, &TForm1::bPastaClick}, std::pair{bParar, &TForm1::bPararClick},
        std::pair{bFolha, &TForm1::bFolhaClick}, std::pair{bOpcoes, &TForm1::bOpcoesClick},
        std::pair{bAssistente, &TForm1::bAssistenteClick}}) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { RunGuarded(FDialogs, this, handler); });
  }
  for (auto [button, keys] : {std::pair{bGerar, kGenerateKeys}, std::pair{bGravar, kSaveKeys},
                              std::pair{bDados, kListDataKeys}, std::pair{bSair, kQuitKeys},
                              std::pair{bParar, kStopKeys}}) {
    AddButtonShortcut(button, keys, ShownCaption(button->text()));
  }
  bGerar->installEventFilter(this);
  GerarEnabledChanged();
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
  bDados->hide();
  bPasta->hide();
  // Edit1 and the output folder start empty, so that "Gerar" asks for a folder before it writes
  // anything: the last run's folder is only where the folder dialog opens.
  sTC->setText(texts::CounterText(Memo1->TextLength(), kMaxTypedLength));
  FTextLength = Memo1->TextLength();
  FQRCodeBitmap = picture::TRaster();
  FCodeOptions = RememberedCodeOptions();
  Update();
}

void TForm1::SetClientHeight(int height) {
  setFixedSize(kClientWidth, height);
  StatusBar1->setGeometry(0, height - kStatusBarHeight, kClientWidth, kStatusBarHeight);
  Panel3->move(0, height - kStatusBarHeight - kButtonBarHeight);
  Panel4->move(0, height - kStatusBarHeight - kButtonBarHeight - kFolderBarHeight);
}

void TForm1::Memo1Change() {
  FTextLength = Memo1->TextLength();
  sTC->setText(texts::CounterText(FTextLength, kMaxTypedLength));
  Update();
}

void TForm1::bAssistenteClick() {
  const std::optional<content::TBuiltContent> built = FDialogs.ContentAssistant(this);
  if (!built) return;
  // A SEPA transfer asks for level M at least: the options take it, as if chosen, and keep it.
  const auto needed = static_cast<qr::TQRCodeLevel>(static_cast<int>(built->MinimumLevel));
  const bool raised = FCodeOptions.Symbol.Level < needed;
  if (raised) {
    FCodeOptions.Symbol.Level = needed;
    RememberCodeOptions(FCodeOptions);
  }
  // The text box holds CR LF line breaks: a SEPA transfer's LF becomes CR LF, which the guideline
  // allows too and its builder counted.
  Memo1->SetText(
      ToU16(QString::fromUtf8(built->Text.data(), static_cast<qsizetype>(built->Text.size()))));
  if (raised) Update();
}

void TForm1::rbSelClick() {
  const bool single = rbSel->ItemIndex() == kSingleModeItem;
  SetClientHeight(single ? kSingleModeClientHeight
                         : kSingleModeClientHeight + kBatchModeExtraHeight);
  Panel4->setVisible(!single);
  bGravar->setEnabled(single);
  bDados->setVisible(!single);
  bPasta->setVisible(!single);
  VerifyBox->setVisible(!single);
}

void TForm1::Update() {
  // A sheet run's warning is about the rows, not the text shown now.
  StatusBar1->clearMessage();
  FQRCodeBitmap = picture::PreviewRaster(Memo1->Text(), FCodeOptions.Symbol);
  StatusPanel2->setText(SymbolStatusText());
  // Drawn before returning, so a batch run shows every row's symbol.
  if (PaintBox1->isVisible()) PaintBox1->repaint();
}

QString TForm1::SymbolStatusText() const {
  return ToQString(picture::StatusText(Memo1->Text(), picture::PreviewVersion(FQRCodeBitmap),
                                       FCodeOptions.Symbol));
}

void TForm1::PaintBox1Paint(QPainter& painter) {
  const picture::TRaster area =
      picture::PaintPreviewArea(FQRCodeBitmap, {PaintBox1->width(), PaintBox1->height()});
  QImage image(area.Rgb.data(), area.Width, area.Height, static_cast<qsizetype>(area.RowBytes()),
               QImage::Format_RGB888);
  if (FCodeOptions.Dark != picture::kBlack || FCodeOptions.Light != picture::kWhite) {
    // Shown in the colours of the PNG, SVG and PDF pictures; the JPEG stays black on white.
    image = image.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.setColorTable({qRgb(FCodeOptions.Dark.R, FCodeOptions.Dark.G, FCodeOptions.Dark.B),
                         qRgb(FCodeOptions.Light.R, FCodeOptions.Light.G, FCodeOptions.Light.B)});
  }
  painter.drawImage(0, 0, image);
}

void TForm1::MakeExportPicture() {
  FImage1 = picture::ExportPicture(FQRCodeBitmap, FTextLength);
}

void TForm1::bGravarClick() {
  if (!ShowsASymbol()) return;
  std::string writtenPath;
  if (SaveShownSymbol(writtenPath, files::TDurability::kBeforeRename) != TSaveResult::kWritten) {
    return;
  }
  const verify::TReadBack readBack = ReadBackWritten(writtenPath);
  if (readBack.ReadBack) {
    StatusPanel2->setText(texts::ReadBackStatusText(SymbolStatusText()));
  } else {
    FDialogs.ShowMessage(this, texts::NotReadBackText(QString::fromStdString(writtenPath),
                                                      QString::fromStdString(readBack.Reason)));
  }
}

verify::TReadBack TForm1::ReadBackWritten(const std::string& path) const {
  // The JPEG shows the preview's modules; the other formats the symbol with their own quiet zone.
  const int symbolModules = FQRCodeBitmap.Width - 2 * picture::kPreviewQuietZone;
  const int pictureModules = FWrittenFormat == picture::TPictureFormat::kJpeg
                                 ? FQRCodeBitmap.Width
                                 : symbolModules + 2 * picture::kDefaultQuietZone;
  const std::string payload = text::EncodeUtf8(Memo1->Text());
  return verify::ReadBackFile(path, FWrittenFormat, {payload, pictureModules});
}

bool TForm1::ShowsASymbol() {
  if (picture::PreviewVersion(FQRCodeBitmap) != 0) return true;
  FDialogs.ShowMessage(
      this, texts::TooLongForACodeText(
                text::Utf8Length(Memo1->Text()),
                qr::MaxByteModeCapacity(FCodeOptions.Symbol.Level,
                                        picture::WritesEci(Memo1->Text(), FCodeOptions.Symbol))));
  return false;
}

TForm1::TSaveResult TForm1::SaveShownSymbol(std::string& writtenPath,
                                            files::TDurability durability) {
  // An all-white picture would be a code that reads as nothing.
  if (picture::PreviewVersion(FQRCodeBitmap) == 0) return TSaveResult::kTooLong;
  if (rbSel->ItemIndex() == kSingleModeItem) {
    MakeExportPicture();
    const std::optional<std::string> path = SaveToJpegfile(kJpegQuality, durability);
    if (!path) return TSaveResult::kCancelled;
    writtenPath = *path;
    return TSaveResult::kWritten;
  }
  const std::string path =
      batch::BatchFilePath(ToQString(FOutputFolder).toStdString(), FCurrentFileName);
  FTextLength = Memo1->TextLength();
  MakeExportPicture();
  batch::CheckBatchFileName(path, FCurrentFileName);
  SaveToJpegNamed(path, durability);
  writtenPath = path;
  return TSaveResult::kWritten;
}

std::optional<std::string> TForm1::SaveToJpegfile(int compress, files::TDurability durability) {
  const std::optional<TSaveChoice> choice = FDialogs.SaveFileAndFilter(
      this, {QString(), SaveFilters(), texts::kJpegSuffix, RememberedFolder(fuSave)});
  if (!choice) return std::nullopt;
  const std::string path = choice->Path.toStdString();
  const picture::TPictureFormat format = FormatOfChoice(*choice);
  FWrittenFormat = format;
  if (format == picture::TPictureFormat::kJpeg) {
    picture::WriteJpegFile(path, FImage1, compress, picture::TPictureTarget::kNamedByUser,
                           durability);
  } else {
    picture::WritePictureFile(path, SymbolBytes(format), picture::TPictureTarget::kNamedByUser,
                              durability);
  }
  RememberFolderOf(fuSave, choice->Path);
  return path;
}

QMimeData* TForm1::SymbolMimeData(bool withFile) {
  const std::string png = SymbolBytes(picture::TPictureFormat::kPng);
  const std::string svg = SymbolBytes(picture::TPictureFormat::kSvg);
  auto* data = new QMimeData;
  data->setImageData(QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                      static_cast<int>(png.size()), "PNG"));
  data->setData(QStringLiteral("image/svg+xml"),
                QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  if (withFile) {
    picture::WritePictureFile(DraggedFilePath().toStdString(), png);
    data->setUrls({QUrl::fromLocalFile(DraggedFilePath())});
  }
  return data;
}

std::string TForm1::SymbolBytes(picture::TPictureFormat format) const {
  const picture::TPictureOptions options = FCodeOptions.PictureIn(format);
  return picture::PictureBytes(
      picture::SymbolRaster(Memo1->Text(), options.QuietZone, FCodeOptions.Symbol), options);
}

QString TForm1::DraggedFilePath() const {
  return FDragFolder.filePath(texts::kDraggedFileName);
}

void TForm1::CopySymbol() {
  if (!ShowsASymbol()) return;
  QGuiApplication::clipboard()->setMimeData(SymbolMimeData(false));
}

void TForm1::PrintShownSymbol() {
  // A run owns the window until it ends: a print in the middle would start a run of its own.
  if (FBatchRunning) return;
  const int rows = FHandOver.CountBatchRows();
  if (rbSel->ItemIndex() != kSingleModeItem && rows > 0) {
    PrintLabelSheets(rows);
    return;
  }
  if (!ShowsASymbol()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(texts::kPrintJobName);
  if (!FDialogs.ChoosePrinter(this, printer)) return;
  if (!PrintSymbol(printer, FQRCodeBitmap, kPrintedModuleMm)) {
    FDialogs.ShowError(this, texts::kPrintFailed);
  }
}

void TForm1::PreviewDrag() {
  if (!ShowsASymbol()) return;
  auto* drag = new QDrag(PaintBox1);
  drag->setMimeData(SymbolMimeData(true));
  drag->exec(Qt::CopyAction);
}

void TForm1::SaveToJpegNamed(const std::string& fileName, files::TDurability durability) {
  FWrittenFormat = picture::TPictureFormat::kJpeg;
  picture::WriteJpegFile(fileName, FImage1, picture::kExportJpegQuality,
                         picture::TPictureTarget::kInBatchFolder, durability);
}

void TForm1::bPastaClick() {
  const std::optional<QString> folder = FDialogs.ExistingFolder(this, RememberedFolder(fuBatch));
  if (!folder) return;
  FOutputFolder = ToU16(*folder);
  Edit1->setText(*folder);
  RememberFolder(fuBatch, *folder);
}

void TForm1::bGerarClick() {
  if (Edit1->text().isEmpty()) {
    FDialogs.ShowMessage(this, texts::kNoFolder);
    return;
  }
  const int rows = FHandOver.CountBatchRows();
  if (rows == 0) return;
  TBatchTally tally;
  files::TRunSync sync;
  if (rbSel->ItemIndex() != kSingleModeItem) {
    // What killed runs left in the folder; other runs' files stay until their process is gone.
    files::RemoveStaleTemporaryFilesIn(ToQString(FOutputFolder).toStdString(),
                                       picture::SuffixOf(picture::TPictureFormat::kJpeg));
  }
  {
    // The run shows each row in the text box; what the user had there comes back when it ends,
    // also at a row that fails.
    const TTypedTextKeeper typed(*Memo1);
    try {
      RunBatchRows(rows, tally, sync);
    } catch (...) {
      // The rows written before the failing one are kept, so they are made durable too; the
      // row's own error is the one shown.
      try {
        sync.Finish();
      } catch (const files::TFileError&) {
      }
      throw;
    }
  }
  // The files reach the disk once, before the summary says they are written.
  sync.Finish();
  ShowBatchSummary(tally);
}

void TForm1::RunBatchRows(int rows, TBatchTally& tally, files::TRunSync& sync) {
  tally.NotRun(rows - RunLocked(rows, [&](int index) { RunBatchRow(index, rows, tally, sync); }));
}

int TForm1::RunLocked(int rows, const std::function<void(int index)>& runRow) {
  // Only "Parar" stays usable: the text box shows each row, and the mode, the folder, the list and
  // the buttons would change the run under its feet. "Folha de etiquetas (PDF)…" follows "Gerar".
  const TBatchRunLock lock({rbSel, bGerar, bDados, bSair, bPasta, bOpcoes, bAssistente, VerifyBox},
                           *Memo1, *bGravar, *bParar);
  const QScopedValueRollback running(FBatchRunning, true);
  FStopRequested = false;
  int ran = 0;
  while (ran < rows && !FStopRequested) {
    runRow(ran++);
    // Between rows, so that a stop never leaves a row half written.
    QCoreApplication::processEvents();
  }
  return ran;
}

void TForm1::bFolhaClick() {
  const int rows = FHandOver.CountBatchRows();
  if (rows == 0) {
    FDialogs.ShowMessage(this, texts::kNoSheetRows);
    return;
  }
  const std::vector<sheet::TSheetLayout> layouts = SheetLayouts();
  const TSheetPreviewer preview = [&](const TSheetChoice& choice, int width) {
    return FirstSheetPicture(
        SheetSettings(LayoutNamed(layouts, choice.Layout), choice, FCodeOptions.Symbol),
        choice.Caption, FHandOver, rows, width);
  };
  const std::optional<TSheetChoice> choice =
      FDialogs.LabelSheet(this, layouts, RememberedSheetChoice(), preview);
  if (!choice) return;
  RememberSheetChoice(*choice);
  const std::optional<QString> path = FDialogs.SaveFileName(
      this, {QString(), texts::kLabelSheetFilter, texts::kPdfSuffix, ToQString(FOutputFolder)});
  if (!path) return;
  const sheet::TSheetSettings settings =
      SheetSettings(LayoutNamed(layouts, choice->Layout), *choice, FCodeOptions.Symbol);
  const TSheetTally tally = WriteLabelSheets(path->toStdString(), settings, choice->Caption, rows);
  ShowSheetSummary(tally,
                   texts::SheetDoneText(tally.Drawn, tally.Sheets,
                                        QString::fromStdString(settings.Layout.Name), *path),
                   false);
}

TSheetTally TForm1::WriteLabelSheets(const std::string& path, const sheet::TSheetSettings& settings,
                                     TCaptionKind caption, int rows) {
  files::TReplacingFile file =
      picture::OpenPictureFile(path, picture::TPictureTarget::kNamedByUser);
  TSheetTally tally;
  try {
    sheet::TSheetWriter writer(settings, [&file](std::string_view bytes) { file.Write(bytes); });
    const int ran = RunLocked(rows, [&](int index) {
      StatusPanel2->setText(texts::ProgressText(index + 1, rows));
      StatusPanel2->repaint();
      const std::u16string& text = FHandOver.BatchTexts[static_cast<std::size_t>(index)];
      const std::u16string& name = FHandOver.BatchFileNames[static_cast<std::size_t>(index)];
      tally.Count(index + 1, writer.Add(text, CaptionOf(caption, name, text)));
    });
    tally.NotRun = rows - ran;
    StatusPanel2->setText(SymbolStatusText());
    // Blank sheets would only waste labels: the file is not made (the earlier one stays).
    if (tally.Drawn == 0) return tally;
    writer.Finish();
    tally.Sheets = writer.Sheets();
  } catch (const files::TFileError& error) {
    throw picture::CannotWriteFile(path, error.what());
  }
  picture::FinishPictureFile(file, path);
  return tally;
}

void TForm1::ShowSheetSummary(const TSheetTally& tally, const QString& done, bool printing) {
  const QString small = tally.Small > 0 ? texts::SmallModulesText(tally.Small) : QString();
  if (!small.isEmpty()) StatusBar1->showMessage(small);
  const bool anyBlank = !tally.TooLongRows.empty() || !tally.TooLargeRows.empty();
  FDialogs.ShowMessage(
      this, (tally.Drawn == 0 ? texts::NoSheetCodesText(printing) : done) +
                texts::BatchNotesText(tally.TooLongRows, {}, 0, tally.NotRun) +
                texts::BlankLabelNotesText(tally.TooLargeRows, anyBlank && tally.Drawn > 0) +
                (small.isEmpty() ? QString() : QStringLiteral("\n") + small + QStringLiteral(".")));
}

void TForm1::PrintLabelSheets(int rows) {
  const std::vector<sheet::TSheetLayout> layouts = SheetLayouts();
  const TSheetChoice choice = RememberedSheetChoice();
  const sheet::TSheetSettings settings =
      SheetSettings(LayoutNamed(layouts, choice.Layout), choice, FCodeOptions.Symbol);
  const QString noCode = NoCodeText(settings.Layout, choice);
  if (!noCode.isEmpty()) {
    FDialogs.ShowMessage(this, noCode);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(texts::kSheetPrintJobName);
  // The page is the sheet's, drawn from the paper's corner: the labels fall where they are.
  printer.setFullPage(true);
  printer.setPageLayout(
      QPageLayout(QPageSize(QSizeF(settings.Layout.Page.WidthMm, settings.Layout.Page.HeightMm),
                            QPageSize::Millimeter),
                  QPageLayout::Portrait, QMarginsF()));
  if (!FDialogs.ChoosePrinter(this, printer)) return;
  const QTemporaryDir folder;
  const QString path = folder.filePath(QString::fromLatin1(kPrintedSheetsName));
  const TSheetTally tally = WriteLabelSheets(path.toStdString(), settings, choice.Caption, rows);
  if (tally.Drawn > 0) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      throw picture::TExportError("Cannot read file \"" + path.toStdString() + "\". " +
                                  file.errorString().toStdString());
    }
    const QByteArray pdf = file.readAll();
    if (!PrintPdfPages(printer,
                       std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())))) {
      FDialogs.ShowError(this, texts::kPrintFailed);
      return;
    }
  }
  ShowSheetSummary(tally,
                   texts::SheetPrintedText(tally.Drawn, tally.Sheets,
                                           QString::fromStdString(settings.Layout.Name)),
                   true);
}

void TForm1::bPararClick() {
  FStopRequested = true;
}

void TForm1::RunBatchRow(int index, int rows, TBatchTally& tally, files::TRunSync& sync) {
  const int row = index + 1;
  FCurrentFileName = FHandOver.BatchFileNames[index];
  Memo1->SetText(FHandOver.BatchTexts[index]);
  Update();
  StatusPanel2->setText(texts::ProgressText(row, rows));
  std::string writtenPath;
  switch (SaveShownSymbol(writtenPath, files::TDurability::kByRun)) {
    case TSaveResult::kWritten:
      sync.Add(std::filesystem::path(writtenPath).parent_path());
      tally.Written(writtenPath);
      if (VerifyBox->isChecked()) {
        tally.Checked(writtenPath, row, ReadBackWritten(writtenPath).ReadBack);
      }
      break;
    case TSaveResult::kTooLong:
      tally.TooLong(row);
      // The progress keeps the status bar's note in sight.
      StatusPanel2->setText(texts::ProgressWithNoteText(row, rows, SymbolStatusText()));
      break;
    case TSaveResult::kCancelled:
      tally.Cancelled(row);
      break;
  }
  StatusPanel2->repaint();
}

void TForm1::ShowBatchSummary(const TBatchTally& tally) {
  const bool oneFolder = tally.Files() == 0 || !tally.CommonFolder().empty();
  const QString folder = rbSel->ItemIndex() == kSingleModeItem && tally.Files() > 0
                             ? QString::fromStdString(tally.CommonFolder())
                             : ToQString(FOutputFolder);
  const QString done = oneFolder ? texts::BatchDoneText(tally.Files(), folder)
                                 : texts::BatchDoneInSeveralFoldersText(tally.Files());
  const QString readBack = tally.AnyChecked()
                               ? texts::ReadBackNoteText(tally.ReadBack(), tally.NotReadBackRows())
                               : QString();
  FDialogs.ShowMessage(this, done +
                                 texts::BatchNotesText(tally.TooLongRows(), tally.CancelledRows(),
                                                       tally.RepeatedNames(), tally.NotRun()) +
                                 readBack);
}

void TForm1::VerifyBoxClick() {
  RememberVerifyEach(VerifyBox->isChecked());
}

void TForm1::bDadosClick() {
  if (FListWindow != nullptr) FListWindow->exec();
}

void TForm1::bOpcoesClick() {
  picture::TCodeOptions shown = FCodeOptions;
  for (;;) {
    const std::optional<picture::TCodeOptions> chosen = FDialogs.CodeOptions(this, shown);
    if (!chosen) return;
    shown = *chosen;
    const QString dark = QString::fromStdString(picture::HexOf(shown.Dark));
    const QString light = QString::fromStdString(picture::HexOf(shown.Light));
    switch (picture::ContrastFault(shown.Dark, shown.Light)) {
      case picture::TContrastFault::kNone:
        FCodeOptions = shown;
        RememberCodeOptions(FCodeOptions);
        Update();
        return;
      case picture::TContrastFault::kDarkIsLighter:
        FDialogs.ShowMessage(this, texts::DarkIsLighterText(dark, light));
        break;
      case picture::TContrastFault::kTooLowContrast:
        FDialogs.ShowMessage(
            this, texts::TooLowContrastText(dark, light,
                                            picture::ContrastRatio(shown.Dark, shown.Light)));
        break;
    }
  }
}

void TForm1::bSairClick() {
  QCoreApplication::quit();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (FBatchRunning) {
    // Quitting under a run would leave it mid-way; closing stops it as "Parar" does, and the
    // summary still tells what was written.
    FStopRequested = true;
    event->ignore();
    return;
  }
  event->accept();
  QCoreApplication::quit();
}

}  // namespace ui
