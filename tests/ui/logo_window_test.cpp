// The logo of "Opções do código…": chosen in the dialog through the dialogs interface, remembered
// (a file gone since is dropped with a word), shown in the preview, and on every picture the window
// writes, copies, drags, prints or runs, each read back first; a logo that does not fit is refused
// with the largest size that does, and nothing is written.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "batch/batch_hand_over.h"
#include "picture/paint_area.h"
#include "tests/support/file_bytes.h"
#include "tests/support/rendered_page.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"
#include "tests/ui/batch_mode_fixture.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/shown_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/code_options_dialog.h"
#include "ui/main_window/code_choice.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"
#include "verify/read_back.h"

namespace {

const QString kSquare = QStringLiteral(SELVAR_TEST_DATA_DIR "/logo/square.png");
// The square logo's colour, at its centre.
const QColor kLogoColour(0x14, 0x28, 0xa0);
constexpr char16_t kText[] = u"https://selvar.pt/produto/1234";
const std::string kTextUtf8 = "https://selvar.pt/produto/1234";

picture::TCodeOptions WithLogo(const QString& file, std::optional<double> share = std::nullopt) {
  picture::TCodeOptions options;
  options.LogoFile = file.toStdString();
  options.LogoShare = share;
  return options;
}

template <typename T>
T* Child(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// The dialog alone: the file comes through the dialogs interface, is refused when it does not
// read, is shown small and can be taken away; the level box shows H while no level was chosen.
TEST(CodeOptionsDialogLogoTest, ALogoIsChosenShownSizedAndRemoved) {
  FakeDialogs dialogs;
  QTemporaryDir folder;
  const QString notAPicture = folder.filePath(QStringLiteral("notes.png"));
  {
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
  }
  ui::TCodeOptionsDialog dialog(picture::TCodeOptions(), dialogs, nullptr);
  auto* level = Child<QComboBox>(dialog, "cbNivel");
  auto* preview = Child<QLabel>(dialog, "imLogotipo");
  auto* size = Child<QDoubleSpinBox>(dialog, "seTamanhoLogotipo");
  EXPECT_FALSE(size->isEnabled());

  dialogs.openAnswers = {notAPicture, std::nullopt, kSquare};
  Child<QPushButton>(dialog, "bLogotipo")->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "Não foi possível usar o logótipo \"" + notAPicture +
                                     "\": o ficheiro não existe ou não é uma imagem PNG, JPEG ou "
                                     "SVG que se consiga ler.");
  EXPECT_TRUE(dialog.Options().LogoFile.empty());
  Child<QPushButton>(dialog, "bLogotipo")->click();  // cancelled
  EXPECT_TRUE(dialog.Options().LogoFile.empty());
  Child<QPushButton>(dialog, "bLogotipo")->click();
  EXPECT_TRUE(dialogs.openAsked[0].Filter.contains(QStringLiteral("*.svg")));
  ASSERT_FALSE(preview->pixmap().isNull());
  EXPECT_EQ(preview->pixmap().toImage().pixelColor(preview->pixmap().width() / 2,
                                                   preview->pixmap().height() / 2),
            kLogoColour);
  EXPECT_EQ(Child<QLabel>(dialog, "lbLogotipo")->text(), "square.png");
  EXPECT_EQ(level->currentIndex(), qr::qrLevelH);
  EXPECT_TRUE(size->isEnabled());
  EXPECT_EQ(size->text(), "o maior que cabe");
  EXPECT_EQ(dialog.Options(), WithLogo(kSquare));  // level L kept: H only follows the logo

  size->setValue(20);
  EXPECT_EQ(dialog.Options().LogoShare, 0.2);
  level->setCurrentIndex(qr::qrLevelM);
  emit level->activated(qr::qrLevelM);  // picked by the user
  Child<QPushButton>(dialog, "bRetirarLogotipo")->click();
  EXPECT_TRUE(preview->pixmap().isNull());
  EXPECT_FALSE(size->isEnabled());
  const picture::TCodeOptions options = dialog.Options();
  EXPECT_TRUE(options.LogoFile.empty());
  EXPECT_TRUE(options.LevelChosen);
  EXPECT_EQ(options.Symbol.Level, qr::qrLevelM);
}

struct LogoWindowTest : ShownWindowTest {
  void Choose(const picture::TCodeOptions& options) {
    dialogs.codeOptionsAnswers.push_back(options);
    Child<QPushButton>(form, "bOpcoes")->click();
  }
  QString LevelNote() const { return Child<QLabel>(form, "StatusPanel3")->text(); }
};

// With a logo and no level chosen the code is drawn at H; the preview shows the logo in the
// centre; "Gravar" in every format writes what `selvarqr image --logo` writes, and the clipboard,
// the drag and the printed page carry the same code, all reading back. The next run keeps it.
TEST_F(LogoWindowTest, TheLogoIsShownAndOnEveryPictureAndRemembered) {
  Widgets(form).Memo1->SetText(kText);
  Choose(WithLogo(kSquare));
  EXPECT_TRUE(Widgets(form).StatusPanel2->text().contains(QStringLiteral("Nível H")));
  EXPECT_TRUE(LevelNote().isEmpty());

  const QImage shown = Widgets(form).PaintBox1->grab().toImage();
  const picture::TSize drawn =
      picture::DrawnSize({form.QRCodeBitmap().Width, form.QRCodeBitmap().Height},
                         {Widgets(form).PaintBox1->width(), Widgets(form).PaintBox1->height()});
  EXPECT_EQ(shown.pixelColor(drawn.Width / 2, drawn.Height / 2), kLogoColour);

  test_support::TScratchFolder scratch;
  for (const char* name : {"a.png", "a.svg", "a.jpg", "a.pdf"}) {
    dialogs.saveAnswers = {PathIn(name)};
    Widgets(form).bGravar->click();
    ASSERT_EQ(test_support::Selvarqr("image " + test_support::Quoted(kTextUtf8) + " -o " +
                                         test_support::Quoted(scratch / name) + " --logo " +
                                         test_support::Quoted(kSquare.toStdString()),
                                     scratch)
                  .Status,
              0);
    EXPECT_EQ(test_support::ReadBytes(PathIn(name).toStdString()),
              test_support::ReadBytes(scratch / name))
        << name;
  }
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(Widgets(form).StatusPanel2->text().endsWith(QStringLiteral("Lido de volta ✔")));
  EXPECT_EQ(
      test_support::ZbarScanFiles({PathIn("a.png").toStdString(), PathIn("a.jpg").toStdString()}),
      kTextUtf8 + kTextUtf8);

  form.CopySymbol();
  const QImage copied =
      qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
  EXPECT_EQ(copied, QImage(PathIn("a.png")).convertToFormat(copied.format()));
  delete form.SymbolMimeData(true);
  EXPECT_EQ(test_support::ReadBytes(form.DraggedFilePath().toStdString()),
            test_support::ReadBytes(PathIn("a.png").toStdString()));

  const QString pdf = PathIn("printed.pdf");
  dialogs.printAnswers = {pdf};
  form.PrintShownSymbol();
  const test_support::TGreyPicture page =
      test_support::RenderPage(pdf.toStdString(), 1, 150, PathIn("page").toStdString());
  ASSERT_FALSE(page.Grey.empty());
  EXPECT_EQ(test_support::ZbarScan(PathIn("page.pgm").toStdString()), kTextUtf8);
  // The logo is printed: the page's middle is the logo's dark blue, neither black nor white.
  const int middle = page.At(page.Width / 2, page.Height / 2);
  EXPECT_GT(middle, 20);
  EXPECT_LT(middle, 120);

  ui::TForm1 next(dialogs, handOver);
  EXPECT_EQ(next.CodeOptions(), WithLogo(kSquare));
  EXPECT_TRUE(dialogs.messages.empty());
}

// A remembered logo whose file is gone, or no longer a picture, is dropped with a message when
// the window starts, and forgotten; the window works without it.
TEST_F(LogoWindowTest, ARememberedLogoThatNoLongerReadsIsDroppedWithAWord) {
  for (const bool gone : {true, false}) {
    SCOPED_TRACE(gone ? "gone" : "not a picture");
    const QString copy = PathIn("logo.png");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(kSquare, copy));
    Choose(WithLogo(copy));
    ASSERT_NE(form.findChild<QWidget*>(), nullptr);
    if (gone) {
      QFile::remove(copy);
    } else {
      QFile file(copy);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write("<svg");
    }
    dialogs.messages.clear();
    QWidget window;
    const ui::TCodeChoice next(dialogs, window);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains(copy));
    EXPECT_TRUE(dialogs.messages[0].endsWith(QStringLiteral("Os códigos ficam sem logótipo.")));
    EXPECT_EQ(next.Options(), picture::TCodeOptions());
    EXPECT_EQ(next.Logo().Image, nullptr);
    const ui::TCodeChoice after(dialogs, window);  // forgotten: no second message
    EXPECT_EQ(dialogs.messages.size(), 1u);
  }
}

// A size the level cannot repair is refused before any dialog, naming the largest that fits, by
// the preview's note, "Gravar" and the clipboard alike, and nothing is written; that largest size
// is then taken, and the next size up is not.
TEST_F(LogoWindowTest, AnOversizedLogoIsRefusedNamingTheLargestThatFits) {
  Widgets(form).Memo1->SetText(kText);
  Choose(WithLogo(kSquare, 0.5));
  EXPECT_EQ(LevelNote(), "O logótipo não cabe neste código");
  Widgets(form).bGravar->click();
  form.CopySymbol();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1], dialogs.messages[0]);
  const QRegularExpressionMatch match =
      QRegularExpression(
          QStringLiteral("^Um logótipo de 50,0 % da largura é grande demais para a "
                         "versão 4 no nível H: o maior que cabe tem (\\d+),(\\d) %\\.$"))
          .match(dialogs.messages[0]);
  ASSERT_TRUE(match.hasMatch()) << dialogs.messages[0].toStdString();
  EXPECT_TRUE(dialogs.saveAsked.empty());
  EXPECT_TRUE(dialogs.errors.empty());

  const double largest = (match.captured(1).toInt() * 10 + match.captured(2).toInt()) / 1000.0;
  // The box grows by two modules (it stays odd, to be centred); version 4 is 33 modules wide.
  Choose(WithLogo(kSquare, largest + 2.0 / 33));
  EXPECT_EQ(LevelNote(), "O logótipo não cabe neste código");
  Choose(WithLogo(kSquare, largest));
  EXPECT_TRUE(LevelNote().isEmpty());
  dialogs.saveAnswers = {PathIn("a.png")};
  Widgets(form).bGravar->click();
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(test_support::ZbarScan(PathIn("a.png").toStdString()), kTextUtf8);
}

struct LogoBatchTest : BatchModeTest {};

// "Gerar" with a logo: each row's JPEG has the logo and reads back; a row whose symbol has no room
// for one (version 1) is named in the summary with its reason, and no file is written for it.
TEST_F(LogoBatchTest, EveryPictureReadsBackAndARowWithoutRoomIsNamed) {
  dialogs.codeOptionsAnswers.push_back(WithLogo(kSquare));
  Child<QPushButton>(form, "bOpcoes")->click();
  HandOver({{u"um", kText},
            {u"dois", u"Olá, código com logótipo e acentos: ação, coração, pão"},
            {u"tres", u"a"}});
  dialogs.folderAnswers.push_back(folder.path());
  Widgets(form).bPasta->click();
  Widgets(form).bGerar->click();
  EXPECT_TRUE(dialogs.errors.empty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Foram gerados 2 códigos")))
      << dialogs.messages[0].toStdString();
  EXPECT_TRUE(dialogs.messages[0].contains(
      "\nLinha 3, nada gravado: O código deste texto (a versão 1 no nível H) não tem lugar para "
      "um logótipo."))
      << dialogs.messages[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("tres.jpg"))));
  const std::string um = folder.filePath(QStringLiteral("um.jpg")).toStdString();
  const std::string dois = folder.filePath(QStringLiteral("dois.jpg")).toStdString();
  EXPECT_EQ(test_support::ZbarScanFiles({um, dois}),
            kTextUtf8 + "Olá, código com logótipo e acentos: ação, coração, pão");
  // The logo is there: the picture's middle is its dark blue.
  const QImage picture(QString::fromStdString(um));
  const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
  EXPECT_LT(middle.red(), 60);
  EXPECT_GT(middle.blue(), 120);
}

}  // namespace
