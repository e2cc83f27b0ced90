#include "ui/main_window/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "batch/batch_hand_over.h"
#include "picture/preview_raster.h"
#include "tests/support/file_bytes.h"
#include "tests/support/zbar_scan.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/shown_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/radio_group.h"
#include "ui/main_window/paint_box.h"
#include "ui/main_window/windows_memo.h"

namespace {

constexpr char16_t kPlaceholderWithBreak[] = u"digita aqui o texto para o código\r\n";
// The window's heights as users see them, written out rather than taken from the code.
constexpr int kSingleModeHeight = 482;
// The described 35 pixels of the folder bar, and the run bar of "Verificar cada código" and
// "Folha de etiquetas (PDF)…" above it.
constexpr int kBatchModeHeight = 482 + 35 + 34;

struct MainWindowTest : ShownWindowTest {
  void ChooseMode(int item) { Widgets(form).rbSel->Item(item)->click(); }
};

std::uintmax_t FileSize(const QString& path) {
  return std::filesystem::file_size(path.toStdString());
}

TEST_F(MainWindowTest, StartsInSingleModeWithThePlaceholderAndItsSymbol) {
  EXPECT_EQ(form.windowTitle(), "Selvar QR Code");
  EXPECT_EQ(Widgets(form).Memo1->Text(), kPlaceholderWithBreak);
  EXPECT_EQ(Widgets(form).sTC->text(), "35 / 2000");
  EXPECT_EQ(form.TextLength(), 35);
  EXPECT_EQ(form.height(), kSingleModeHeight);
  EXPECT_FALSE(Widgets(form).Panel4->isVisible());
  EXPECT_FALSE(Widgets(form).bDados->isVisible());
  EXPECT_FALSE(Widgets(form).bPasta->isVisible());
  EXPECT_TRUE(Widgets(form).bGravar->isEnabled());
  EXPECT_FALSE(Widgets(form).bGerar->isEnabled());
  EXPECT_EQ(Widgets(form).StatusPanel1->text(), "Selvar QR Code");
  EXPECT_EQ(Widgets(form).StatusPanel2->text(), "Versão 3 · 36 de 53 bytes (67%)");
  // 35 bytes of UTF-8 in byte mode need version 3: 29 modules and a quiet zone of 2 each side.
  EXPECT_EQ(form.QRCodeBitmap().Width, 33);
  // The panels end at y = 418, directly above the button bar.
  EXPECT_LE(Widgets(form).Panel2->geometry().bottom() + 1, Widgets(form).Panel3->geometry().top());
  EXPECT_EQ(Widgets(form).Panel3->geometry().bottom() + 1,
            Widgets(form).StatusBar1->geometry().top());
}

TEST_F(MainWindowTest, ModesChangeHeightBarsAndButtonsButNeverGerar) {
  for (bool gerarEnabled : {false, true}) {
    Widgets(form).bGerar->setEnabled(gerarEnabled);
    ChooseMode(1);
    EXPECT_EQ(form.height(), kBatchModeHeight);
    EXPECT_TRUE(Widgets(form).Panel4->isVisible());
    EXPECT_TRUE(Widgets(form).bDados->isVisible());
    EXPECT_TRUE(Widgets(form).bPasta->isVisible());
    EXPECT_FALSE(Widgets(form).bGravar->isEnabled());
    EXPECT_EQ(Widgets(form).Panel4->geometry().bottom() + 1,
              Widgets(form).Panel3->geometry().top());
    EXPECT_LE(Widgets(form).Panel2->geometry().bottom() + 1,
              Widgets(form).Panel4->geometry().top());
    EXPECT_EQ(Widgets(form).bGerar->isEnabled(), gerarEnabled);
    ChooseMode(0);
    EXPECT_EQ(form.height(), kSingleModeHeight);
    EXPECT_FALSE(Widgets(form).Panel4->isVisible());
    EXPECT_TRUE(Widgets(form).bGravar->isEnabled());
    EXPECT_EQ(Widgets(form).bGerar->isEnabled(), gerarEnabled);
  }
}

TEST_F(MainWindowTest, CounterFollowsTypingAndStopsAtTwoThousand) {
  Widgets(form).Memo1->selectAll();
  QTest::keyClick(Widgets(form).Memo1, Qt::Key_Delete);
  EXPECT_EQ(Widgets(form).sTC->text(), "0 / 2000");
  EXPECT_EQ(form.TextLength(), 0);
  EXPECT_EQ(form.QRCodeBitmap().Width, 25);  // the empty text is still a version 1 symbol

  QTest::keyClicks(Widgets(form).Memo1, "ab");
  QTest::keyClick(Widgets(form).Memo1, Qt::Key_Return);
  EXPECT_EQ(Widgets(form).Memo1->Text(), u"ab\r\n");
  EXPECT_EQ(Widgets(form).sTC->text(), "4 / 2000");

  // A paste is cut to fit; a line break that does not fit whole is left out.
  QApplication::clipboard()->setText(QString(1995, u'x') + "\nyz");
  Widgets(form).Memo1->paste();
  EXPECT_EQ(form.TextLength(), 1999);
  QTest::keyClick(Widgets(form).Memo1, Qt::Key_Return);  // would make 2001
  EXPECT_EQ(form.TextLength(), 1999);
  QTest::keyClicks(Widgets(form).Memo1, "pq");
  EXPECT_EQ(Widgets(form).sTC->text(), "2000 / 2000");
  EXPECT_EQ(Widgets(form).Memo1->Text().back(), u'p');
}

// Puts text into the box as the user would: typed key by key, or pasted.
void Type(ui::TWindowsMemo& memo, Qt::Key key, const QString& text,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::sendKeyEvent(QTest::Click, &memo, key, text, modifiers);
}
void Paste(ui::TWindowsMemo& memo, const QString& text) {
  QApplication::clipboard()->setText(text);
  memo.paste();
}

// The box's text is what the symbol encodes, every character as it stands; whatever typing or
// pasting inserts stays within the limit; Tab and Shift+Tab leave the box.
TEST_F(MainWindowTest, TheTextBoxHoldsExactlyWhatItShowsWithinTheLimit) {
  const std::u16string full(2000, u'x');
  const struct {
    const char* what;
    std::u16string start;  // set by the program, the cursor then put at its end
    std::function<void(ui::TWindowsMemo&)> input;
    std::u16string text;  // what the box holds and the symbol encodes afterwards
    bool leavesTheBox = false;
  } cases[] = {
      {"a typed no-break space", u"a",
       [](ui::TWindowsMemo& memo) { Type(memo, Qt::Key_nobreakspace, QStringLiteral("\u00A0")); },
       u"a\u00A0"},
      {"a pasted no-break space and line separator", u"a",
       [](ui::TWindowsMemo& memo) { Paste(memo, QStringLiteral("\u00A0b\u2028c")); },
       u"a\u00A0b\u2028c"},
      {"a line separator set by the program", u"1\u20282", [](ui::TWindowsMemo&) {}, u"1\u20282"},
      {"Shift+Enter breaks the line as Enter does", u"a",
       [](ui::TWindowsMemo& memo) {
         Type(memo, Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier);
       },
       u"a\r\n"},
      {"a pasted tab counts one", std::u16string(1998, u'x'),
       [](ui::TWindowsMemo& memo) { Paste(memo, QStringLiteral("\t\ty")); },
       std::u16string(1998, u'x') + u"\t\t"},
      {"a pasted tab at the limit stays out", full,
       [](ui::TWindowsMemo& memo) { Paste(memo, QStringLiteral("\t")); }, full},
      {"Tab at the limit moves the focus and types nothing", full,
       [](ui::TWindowsMemo& memo) { QTest::keyClick(&memo, Qt::Key_Tab); }, full, true},
      {"Shift+Tab moves the focus and types nothing", u"a",
       [](ui::TWindowsMemo& memo) { QTest::keyClick(&memo, Qt::Key_Tab, Qt::ShiftModifier); }, u"a",
       true},
  };
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Widgets(form).Memo1->SetText(c.start);
    Widgets(form).Memo1->moveCursor(QTextCursor::End);
    Widgets(form).Memo1->setFocus();
    c.input(*Widgets(form).Memo1);
    EXPECT_EQ(Widgets(form).Memo1->Text(), c.text);
    EXPECT_EQ(Widgets(form).sTC->text(), QString::number(c.text.size()) + " / 2000");
    EXPECT_EQ(form.QRCodeBitmap().Rgb, picture::PreviewRaster(c.text).Rgb);
    EXPECT_EQ(QApplication::focusWidget() != Widgets(form).Memo1, c.leavesTheBox);
  }
}

TEST_F(MainWindowTest, TextSetByTheProgramMayBeLongerAndFitsNoSymbol) {
  Widgets(form).Memo1->SetText(std::u16string(2500, u'ç'));
  EXPECT_EQ(Widgets(form).sTC->text(), "2500 / 2000");
  const picture::TRaster& raster = form.QRCodeBitmap();
  ASSERT_EQ(raster.Width, 4);
  ASSERT_EQ(raster.Height, 4);
  for (std::uint8_t sample : raster.Rgb) EXPECT_EQ(sample, 255);
  EXPECT_TRUE(Widgets(form).StatusPanel2->text().contains("2953"))
      << Widgets(form).StatusPanel2->text().toStdString();
}

TEST_F(MainWindowTest, SettingTheSameTextRunsNoChange) {
  int changes = 0;
  QObject::connect(Widgets(form).Memo1, &ui::TWindowsMemo::Changed, [&] { ++changes; });
  Widgets(form).Memo1->SetText(kPlaceholderWithBreak);
  EXPECT_EQ(changes, 0);
  Widgets(form).Memo1->SetText(u"outro");
  EXPECT_EQ(changes, 1);
}

TEST_F(MainWindowTest, GravarWritesTheChosenFileAndCancelWritesNothing) {
  dialogs.saveAnswers = {std::nullopt, PathIn("a.jpg"), PathIn("a.jpg")};
  Widgets(form).bGravar->click();
  ASSERT_EQ(dialogs.saveAsked.size(), 1u);
  EXPECT_TRUE(dialogs.saveAsked[0].Title.isEmpty());
  // JPEG stays the first filter, and so the default.
  EXPECT_EQ(
      dialogs.saveAsked[0].Filter,
      "Jpeg files (*.jpg);;Ficheiros PNG (*.png);;Ficheiros SVG (*.svg);;Ficheiros PDF (*.pdf)");
  EXPECT_EQ(dialogs.saveAsked[0].DefaultSuffix, "jpg");
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.messages.empty());

  Widgets(form).bGravar->click();
  EXPECT_EQ(form.Image1().Width, 402);
  const auto first = FileSize(PathIn("a.jpg"));
  Widgets(form).Memo1->SetText(std::u16string(801, u'7'));
  Widgets(form).bGravar->click();  // the same name again: replaced, without a question
  EXPECT_EQ(form.Image1().Width, 600);
  EXPECT_NE(FileSize(PathIn("a.jpg")), first);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainWindowTest, AFileThatCannotBeCreatedShowsTheErrorBox) {
  const QString path = PathIn("missing/x.jpg");
  dialogs.saveAnswers = {path};
  Widgets(form).bGravar->click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "Cannot create file \"" + path + "\". No such file or directory.");
}

TEST_F(MainWindowTest, GravarWritesTheFormatOfTheChosenFilter) {
  const struct {
    const char* filter;
    const char* file;  // the name typed: a picture suffix decides, else the filter
    std::string start;
  } cases[] = {
      {"Jpeg files (*.jpg)", "a.jpg", "\xFF\xD8\xFF"},
      {"Ficheiros PNG (*.png)", "b.png", "\x89PNG"},
      {"Ficheiros SVG (*.svg)", "c.svg", "<?xml"},
      {"Ficheiros PDF (*.pdf)", "d.pdf", "%PDF"},
      {"Ficheiros PNG (*.png)", "e.jpg", "\xFF\xD8\xFF"},
      {"Jpeg files (*.jpg)", "f.png", "\x89PNG"},
      {"Ficheiros PDF (*.pdf)", "g.svg", "<?xml"},
      {"Ficheiros SVG (*.svg)", "h.PDF", "%PDF"},
      {"Ficheiros PNG (*.png)", "i.jpeg", "\xFF\xD8\xFF"},
      {"Ficheiros PNG (*.png)", "j.txt.png", "\x89PNG"},
      {"Ficheiros SVG (*.svg)", "k.txt", "<?xml"},  // no picture suffix: the filter's format
  };
  Widgets(form).Memo1->SetText(u"Olá, código");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    dialogs.saveAnswers = {PathIn(c.file)};
    dialogs.saveFilterAnswers = {QString::fromUtf8(c.filter)};
    Widgets(form).bGravar->click();
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(test_support::ReadBytes(PathIn(c.file).toStdString()).substr(0, c.start.size()),
              c.start);
  }
  // The JPEG is the exported picture; the PNG has whole-pixel modules, as `selvarqr image` draws.
  EXPECT_EQ(test_support::ZbarScan(PathIn("a.jpg").toStdString()), "Olá, código");
  EXPECT_EQ(test_support::ZbarScan(PathIn("b.png").toStdString()), "Olá, código");
  const QImage png(PathIn("b.png"));
  EXPECT_EQ(png.width(), (21 + 8) * 8);  // version 1, quiet zone 4, 8 pixels a module
}

// The symbol of the placeholder text: version 3, 29 modules and a quiet zone of 4 on each side.
constexpr int kPlaceholderModules = 29 + 8;

void ExpectTheSymbolOnTheClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.width() % kPlaceholderModules, 0);
  EXPECT_EQ(image.width(), image.height());
  EXPECT_TRUE(data->data("image/svg+xml").startsWith("<?xml"));
}

TEST_F(MainWindowTest, CtrlCOnThePreviewAndCopiarPutTheSymbolOnTheClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // In the text box Ctrl+C stays the text box's: it copies the selected text.
  Widgets(form).Memo1->setFocus();
  Widgets(form).Memo1->selectAll();
  QTest::keyClick(Widgets(form).Memo1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "digita aqui o texto para o código\n");
  EXPECT_FALSE(clipboard->mimeData()->hasImage());

  QTest::mouseClick(Widgets(form).PaintBox1, Qt::LeftButton);
  ASSERT_TRUE(Widgets(form).PaintBox1->hasFocus());
  QTest::keyClick(Widgets(form).PaintBox1, Qt::Key_C, Qt::ControlModifier);
  ExpectTheSymbolOnTheClipboard();

  clipboard->clear();
  ASSERT_EQ(Widgets(form).PaintBox1->actions().size(), 2);
  EXPECT_EQ(Widgets(form).PaintBox1->actions()[0]->text(), "Copiar");
  EXPECT_EQ(Widgets(form).PaintBox1->actions()[1]->text(), "Imprimir…");
  EXPECT_EQ(Widgets(form).PaintBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
  Widgets(form).PaintBox1->actions()[0]->trigger();
  ExpectTheSymbolOnTheClipboard();
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainWindowTest, DraggingThePreviewGivesAPngFileOfTheSymbol) {
  Widgets(form).Memo1->SetText(u"arrastado");
  const QPoint start(50, 50);
  QTest::mousePress(Widgets(form).PaintBox1, Qt::LeftButton, Qt::NoModifier, start);
  QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(40, 0)),
                   Widgets(form).PaintBox1->mapToGlobal(QPointF(start + QPoint(40, 0))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Widgets(form).PaintBox1, &move);
  QTest::mouseRelease(Widgets(form).PaintBox1, Qt::LeftButton, Qt::NoModifier,
                      start + QPoint(40, 0));
  EXPECT_TRUE(dialogs.errors.empty());
  ASSERT_TRUE(QFileInfo::exists(form.DraggedFilePath()));
  EXPECT_TRUE(form.DraggedFilePath().endsWith(".png"));
  EXPECT_EQ(test_support::ZbarScan(form.DraggedFilePath().toStdString()), "arrastado");
}

// A text too long for a symbol: Ctrl+C, "Copiar" and a drag are refused as "Gravar" is, with its
// message, and put no blank picture anywhere; what the clipboard held stays.
TEST_F(MainWindowTest, CopyAndDragOfATextTooLongForACodeAreRefusedAsGravarIs) {
  Widgets(form).Memo1->SetText(std::u16string(3000, u'x'));
  const QString why =
      "O texto é longo demais para um código: 3000 de 2953 bytes. "
      "Não foi gravado nenhum ficheiro.";
  QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
  QTest::mouseClick(Widgets(form).PaintBox1, Qt::LeftButton);
  QTest::keyClick(Widgets(form).PaintBox1, Qt::Key_C, Qt::ControlModifier);
  Widgets(form).CopyAction->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "antes");
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));

  const QPoint start(50, 50);
  QTest::mousePress(Widgets(form).PaintBox1, Qt::LeftButton, Qt::NoModifier, start);
  QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(40, 0)),
                   Widgets(form).PaintBox1->mapToGlobal(QPointF(start + QPoint(40, 0))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Widgets(form).PaintBox1, &move);
  QTest::mouseRelease(Widgets(form).PaintBox1, Qt::LeftButton, Qt::NoModifier,
                      start + QPoint(40, 0));
  EXPECT_FALSE(QFileInfo::exists(form.DraggedFilePath()));

  dialogs.saveAnswers = {};  // "Gravar" asks for no file either
  Widgets(form).bGravar->click();
  EXPECT_EQ(dialogs.messages, std::vector<QString>(4, why));
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainWindowTest, SairEndsTheProgram) {
  bool timedOut = false;
  QTimer::singleShot(0, Widgets(form).bSair, &QPushButton::click);
  QTimer::singleShot(5000, qApp, [&] {  // the watchdog, should "Sair" not end the loop
    timedOut = true;
    QCoreApplication::quit();
  });
  QApplication::exec();
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
