// "Legenda" of "Opções do código…": none (every picture as it has always been, byte for byte),
// the file's name, the code's text or a fixed text under the pictures of "Gravar", the clipboard,
// the drag and "Gerar", each still reading back.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "batch/batch_hand_over.h"
#include "tests/support/file_bytes.h"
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

namespace {

constexpr char16_t kText[] = u"https://selvar.pt/produto/1234";
const std::string kTextUtf8 = "https://selvar.pt/produto/1234";
const QString kSquare = QStringLiteral(SELVAR_TEST_DATA_DIR "/logo/square.png");

picture::TCodeOptions WithCaption(picture::TCaptionSource source, const char* fixed = "") {
  picture::TCodeOptions options;
  options.Caption = source;
  options.FixedCaption = fixed;
  return options;
}

// Dark pixels (grey under 128) in the rows from top to the picture's bottom.
int InkBelow(const QImage& picture, int top) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  int ink = 0;
  for (int y = top; y < grey.height(); ++y) {
    const uchar* row = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) ink += row[x] < 128;
  }
  return ink;
}

TEST(CodeOptionsDialogCaptionTest, TheFixedTextIsAskedOnlyForAFixedCaption) {
  FakeDialogs dialogs;
  ui::TCodeOptionsDialog dialog(WithCaption(picture::TCaptionSource::kFixed, "Loja do Porto"),
                                dialogs, nullptr);
  auto* source = dialog.findChild<QComboBox*>(QStringLiteral("cbLegenda"));
  auto* fixed = dialog.findChild<QLineEdit*>(QStringLiteral("edLegenda"));
  ASSERT_NE(source, nullptr);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(source->currentText(), "Um texto fixo");
  EXPECT_TRUE(fixed->isEnabled());
  EXPECT_EQ(fixed->text(), "Loja do Porto");
  source->setCurrentIndex(static_cast<int>(picture::TCaptionSource::kFileName));
  EXPECT_FALSE(fixed->isEnabled());
  EXPECT_EQ(dialog.Options(), WithCaption(picture::TCaptionSource::kFileName, "Loja do Porto"));
  EXPECT_EQ(ui::TCodeOptionsDialog(picture::TCodeOptions(), dialogs, nullptr)
                .findChild<QComboBox*>(QStringLiteral("cbLegenda"))
                ->currentText(),
            "Nenhuma");
}

struct CaptionWindowTest : ShownWindowTest {
  void SetUp() override {
    ShownWindowTest::SetUp();
    Widgets(form).Memo1->SetText(kText);
  }
  void Choose(const picture::TCodeOptions& options) {
    dialogs.codeOptionsAnswers.push_back(options);
    form.findChild<QPushButton*>(QStringLiteral("bOpcoes"))->click();
  }
  QString Gravar(const QString& name) {
    dialogs.saveAnswers = {folder.filePath(name)};
    Widgets(form).bGravar->click();
    return folder.filePath(name);
  }
};

// Without a caption (the default) "Gravar" writes what it wrote before captions, which
// `selvarqr jpeg` and `selvarqr image` still write; the remembered choice and a fixed text
// kept for later change nothing while "Nenhuma" is chosen.
TEST_F(CaptionWindowTest, WithoutACaptionEveryPictureIsAsBefore) {
  Choose(WithCaption(picture::TCaptionSource::kNone, "guardado"));
  test_support::TScratchFolder scratch;
  for (const char* name : {"a.jpg", "a.png", "a.svg", "a.pdf"}) {
    const std::string command = std::string(QString(name).endsWith(".jpg") ? "jpeg " : "image ") +
                                test_support::Quoted(kTextUtf8) + " -o " +
                                test_support::Quoted(scratch / name);
    ASSERT_EQ(test_support::Selvarqr(command, scratch).Status, 0);
    EXPECT_EQ(test_support::ReadBytes(Gravar(QString::fromUtf8(name)).toStdString()),
              test_support::ReadBytes(scratch / name))
        << name;
  }
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

// Each source under "Gravar" in JPEG and PNG, the clipboard and the drag (with and without a
// logo): the picture grows downwards, has ink in the band under the symbol, and reads back.
TEST_F(CaptionWindowTest, ACaptionIsDrawnUnderEveryPictureAndItStillReadsBack) {
  const QImage plainJpeg(Gravar(QStringLiteral("plain.jpg")));
  const QImage plainPng(Gravar(QStringLiteral("plain.png")));
  struct TCase {
    picture::TCaptionSource Source;
    bool Logo;
  };
  for (const TCase& row :
       {TCase{picture::TCaptionSource::kFileName, false},
        TCase{picture::TCaptionSource::kText, false}, TCase{picture::TCaptionSource::kFixed, false},
        TCase{picture::TCaptionSource::kFixed, true}}) {
    SCOPED_TRACE(static_cast<int>(row.Source) * 10 + row.Logo);
    picture::TCodeOptions options = WithCaption(row.Source, "Loja do Porto · Ação");
    if (row.Logo) options.LogoFile = kSquare.toStdString();
    Choose(options);
    const QString jpeg = Gravar(QStringLiteral("Etiqueta.jpg"));
    const QString png = Gravar(QStringLiteral("Etiqueta.png"));
    EXPECT_EQ(test_support::ZbarScanFiles({jpeg.toStdString(), png.toStdString()}),
              kTextUtf8 + kTextUtf8);
    EXPECT_TRUE(Widgets(form).StatusPanel2->text().endsWith(QStringLiteral("Lido de volta ✔")));
    for (const QString& path : {jpeg, png}) {
      const QImage picture(path);
      // The caption leaves the picture's width as it was (with the logo the level, and the
      // symbol, differ).
      if (!row.Logo) {
        EXPECT_EQ(picture.width(),
                  (path.endsWith(QStringLiteral(".jpg")) ? plainJpeg : plainPng).width());
      }
      // A code's picture is square: the band starts where the picture without it ends.
      EXPECT_GT(picture.height(), picture.width()) << path.toStdString();
      EXPECT_GT(InkBelow(picture, picture.width()), 20) << path.toStdString();
    }
    form.CopySymbol();
    const QImage copied =
        qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    // The copy's file is the drag's ("codigo-qr"), so only the file name differs.
    if (row.Source != picture::TCaptionSource::kFileName) {
      EXPECT_EQ(copied, QImage(png).convertToFormat(copied.format()));
    }
    EXPECT_GT(InkBelow(copied, copied.width()), 20);
    delete form.SymbolMimeData(true);
    EXPECT_EQ(test_support::ZbarScan(form.DraggedFilePath().toStdString()), kTextUtf8);
  }
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

struct CaptionBatchTest : BatchModeTest {};

// "Gerar" with the file name as caption: each row's JPEG has its own name under the code (the two
// pictures' bands differ) and reads back; the choice is remembered.
TEST_F(CaptionBatchTest, EachRowsPictureCarriesItsOwnNameAndReadsBack) {
  dialogs.codeOptionsAnswers.push_back(WithCaption(picture::TCaptionSource::kFileName));
  form.findChild<QPushButton*>(QStringLiteral("bOpcoes"))->click();
  HandOver({{u"Caneca azul", kText}, {u"Prato", kText}});
  dialogs.folderAnswers.push_back(folder.path());
  Widgets(form).bPasta->click();
  Widgets(form).bGerar->click();
  EXPECT_TRUE(dialogs.errors.empty());
  const std::string mug = folder.filePath(QStringLiteral("Caneca azul.jpg")).toStdString();
  const std::string plate = folder.filePath(QStringLiteral("Prato.jpg")).toStdString();
  EXPECT_EQ(test_support::ZbarScanFiles({mug, plate}), kTextUtf8 + kTextUtf8);
  const QImage mugPicture(QString::fromStdString(mug));
  const QImage platePicture(QString::fromStdString(plate));
  ASSERT_EQ(mugPicture.size(), platePicture.size());
  const int symbolSide = mugPicture.width();
  ASSERT_GT(mugPicture.height(), symbolSide);
  // The longer name has more ink.
  EXPECT_GT(InkBelow(mugPicture, symbolSide), InkBelow(platePicture, symbolSide));
  EXPECT_GT(InkBelow(platePicture, symbolSide), 20);

  // Remembered for the next run.
  const ui::TForm1 next(dialogs, handOver);
  EXPECT_EQ(next.CodeOptions(), WithCaption(picture::TCaptionSource::kFileName));
}

}  // namespace
