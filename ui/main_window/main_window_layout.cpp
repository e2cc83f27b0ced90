// The main window's controls and where they sit, by screen area: building the window, apart from
// its wiring (main_window.cpp).
#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "ui/common/dialogs.h"
#include "ui/common/object_name.h"
#include "ui/common/radio_group.h"
#include "ui/common/remembered_choices.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/main_window/paint_box.h"
#include "ui/main_window/windows_memo.h"

namespace ui {
namespace {

constexpr int kClientWidth = 764;
constexpr int kPreviewSide = 402;
constexpr int kButtonBarHeight = 41;
constexpr int kFolderBarHeight = 38;
constexpr int kStatusBarHeight = 20;
constexpr QRgb kSilver = 0xC0C0C0;
constexpr int kCaptionRoom = 6;  // beyond Qt's size hint, each side of a button's caption
constexpr int kOptionsToQuitGap = 10;
constexpr int kAssistantGap = 12;
// The folder bar as described: the label, "..." and the folder box ending at x = 740.
constexpr QPoint kLabel2Place(10, 13);
constexpr QRect kPastaPlace(129, 8, 36, 22);
constexpr QRect kEdit1Place(171, 9, 569, 21);
// The smallest the label's letters get to fit left of "..." with fonts wider than Windows'.
constexpr int kSmallestLabelPixels = 9;
// The run bar above it, in "Vários códigos" only: "Verificar cada código" at the left,
// "Folha de etiquetas (PDF)…" ending where the folder box ends.
constexpr int kRunBarLeft = 10, kRunBarTop = 6, kRunBarRowHeight = 22;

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

QPushButton* MakeButton(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

void TForm1::CreateControls() {
  SetUpWindow();
  CreateTextPanel();
  CreatePreviewPanel();
  CreateButtonBar();
  CreateFolderBar();
  CreateRunBar();
  CreateStatusBar();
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
  Label2 = new QLabel(texts::kFolderLabel, Panel4);
  Label2->move(kLabel2Place);
  // The caption fits the 119 pixels left of "..." in Windows' fonts; wider fonts draw it smaller
  // rather than move "..." and the folder box from their places.
  const int labelRoom = kPastaPlace.left() - kLabel2Place.x();
  const QString caption = QString(texts::kFolderLabel).remove(u'&');
  QFont font = Label2->font();
  int pixels = QFontInfo(font).pixelSize();
  while (QFontMetrics(font).horizontalAdvance(caption) > labelRoom &&
         pixels > kSmallestLabelPixels) {
    font.setPixelSize(--pixels);
  }
  Label2->setFont(font);
  Label2->resize(std::min(Label2->sizeHint().width(), labelRoom), Label2->sizeHint().height());
  Name(Label2, "Label2");
  bPasta = MakeButton(Panel4, texts::kPickFolder, kPastaPlace);
  Name(bPasta, "bPasta");
  Label2->setBuddy(bPasta);  // "..." has no letter; Alt+P on the label clicks it
  Edit1 = new QLineEdit(Panel4);
  Edit1->setGeometry(kEdit1Place);
  Edit1->setReadOnly(true);
  Edit1->setEnabled(false);
  Name(Edit1, "Edit1");
}

void TForm1::CreateRunBar() {
  Panel5 = MakePanel(this, "Panel5", kBarStyle, QRect(0, 0, kClientWidth, kRunBarHeight));
  VerifyBox = new QCheckBox(texts::kVerifyEach, Panel5);
  VerifyBox->setToolTip(texts::kVerifyEachHint);
  VerifyBox->setGeometry(kRunBarLeft, kRunBarTop, VerifyBox->sizeHint().width(), kRunBarRowHeight);
  VerifyBox->setChecked(RememberedVerifyEach());
  Name(VerifyBox, "VerifyBox");
  bFolha = MakeButton(Panel5, texts::kLabelSheet, QRect(0, kRunBarTop, 0, kRunBarRowHeight));
  const int folhaWidth = bFolha->sizeHint().width() + 2 * kCaptionRoom;
  bFolha->setGeometry(kEdit1Place.right() + 1 - folhaWidth, kRunBarTop, folhaWidth,
                      kRunBarRowHeight);
  bFolha->setEnabled(false);
  Name(bFolha, "bFolha");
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
  StatusPanel2->setFixedWidth(300);
  StatusPanel2->setAlignment(Qt::AlignCenter);
  Name(StatusPanel2, "StatusPanel2");
  StatusPanel3 = new QLabel(StatusBar1);
  StatusPanel3->setAlignment(Qt::AlignCenter);
  Name(StatusPanel3, "StatusPanel3");
  StatusBar1->addWidget(StatusPanel1);
  StatusBar1->addWidget(StatusPanel2);
  StatusBar1->addWidget(StatusPanel3, 1);
  Name(StatusBar1, "StatusBar1");
}

void TForm1::SetClientHeight(int height) {
  setFixedSize(kClientWidth, height);
  StatusBar1->setGeometry(0, height - kStatusBarHeight, kClientWidth, kStatusBarHeight);
  Panel3->move(0, height - kStatusBarHeight - kButtonBarHeight);
  Panel4->move(0, height - kStatusBarHeight - kButtonBarHeight - kFolderBarHeight);
  Panel5->move(0, Panel4->y() - kRunBarHeight);
}

}  // namespace ui
