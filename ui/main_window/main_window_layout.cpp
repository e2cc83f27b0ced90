// The main window's controls and where they sit, by screen area: building the window, apart from
// its wiring (main_window.cpp).
#include <QAction>
#include <QCheckBox>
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
// "Verificar cada código" at the folder bar's left, and its gap to "Pasta para os ficheiros:".
constexpr int kVerifyBoxLeft = 10, kVerifyBoxGap = 16;
// The folder bar: "..." and the folder box follow the label; the box ends at x = 740.
constexpr int kLabelToButtonGap = 4;
constexpr QRect kPastaPlace(129, 8, 36, 22);
constexpr int kButtonToFolderGap = 6;
constexpr int kFolderTop = 9, kFolderRight = 740, kFolderHeight = 21;
// "Folha de etiquetas (PDF)…" ends the folder bar, right of a shorter folder box.
constexpr int kFolderToSheetGap = 8;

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

void TForm1::SetClientHeight(int height) {
  setFixedSize(kClientWidth, height);
  StatusBar1->setGeometry(0, height - kStatusBarHeight, kClientWidth, kStatusBarHeight);
  Panel3->move(0, height - kStatusBarHeight - kButtonBarHeight);
  Panel4->move(0, height - kStatusBarHeight - kButtonBarHeight - kFolderBarHeight);
}

}  // namespace ui
