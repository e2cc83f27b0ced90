// "Opções do código": the window's one set of symbol and picture options, chosen through the
// dialogs interface, checked, remembered, and used by the preview, the status bar, "Gravar",
// the clipboard, the drag and the batch run.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "batch/batch_hand_over.h"
#include "picture/preview_raster.h"
#include "picture/symbol_picture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/shown_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/code_options_dialog.h"
#include "ui/common/radio_group.h"
#include "ui/main_window/code_choice.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

constexpr char16_t kText[] = u"Olá, código";
const std::string kTextUtf8 = "Olá, código";

// Level M raised as far as it goes, the UTF-8 ECI, and dark blue on cream in small modules.
picture::TCodeOptions ChosenOptions() {
  picture::TCodeOptions options;
  options.Symbol = qr::TSymbolOptions(qr::qrLevelM, true, true);
  options.QuietZone = 2;
  options.ModulePixels = 4;
  options.ModuleMm = 0.5;
  options.Dark = {0x1a, 0x23, 0x7e};
  options.Light = {0xff, 0xf8, 0xdc};
  return options;
}

struct CodeOptionsTest : ShownWindowTest {
  QPushButton* Button() const { return form.findChild<QPushButton*>(QStringLiteral("bOpcoes")); }
  void Choose(const picture::TCodeOptions& options) {
    dialogs.codeOptionsAnswers.push_back(options);
    Button()->click();
  }
};

TEST_F(CodeOptionsTest, TheButtonOpensTheDialogOnTheDefaultsAndTheChoiceIsShownAndRemembered) {
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->text(), "&Opções do código…");
  EXPECT_TRUE(Button()->isVisible());
  Widgets(form).Memo1->SetText(kText);
  EXPECT_EQ(Widgets(form).StatusPanel2->text(), "Versão 1 · 13 de 17 bytes (76%)");

  Choose(ChosenOptions());
  ASSERT_EQ(dialogs.codeOptionsShown.size(), 1u);
  EXPECT_EQ(dialogs.codeOptionsShown[0], picture::TCodeOptions());
  EXPECT_EQ(form.CodeOptions(), ChosenOptions());
  // 13 bytes after the designator fill version 1 at M to the codeword; Q holds 13 codewords in
  // all, too few to raise it.
  EXPECT_EQ(Widgets(form).StatusPanel2->text(), "Versão 1 · 13 de 13 bytes (100%) · Nível M · ECI");
  EXPECT_EQ(form.QRCodeBitmap(), picture::PreviewRaster(kText, ChosenOptions().Symbol));

  // A window of the next run starts with them, and opens the dialog on them.
  ui::TForm1 next(dialogs, handOver);
  EXPECT_EQ(next.CodeOptions(), ChosenOptions());
  dialogs.codeOptionsAnswers.push_back(std::nullopt);
  next.findChild<QPushButton*>(QStringLiteral("bOpcoes"))->click();
  EXPECT_EQ(dialogs.codeOptionsShown.back(), ChosenOptions());
  EXPECT_EQ(next.CodeOptions(), ChosenOptions());  // cancelled: unchanged
  EXPECT_TRUE(dialogs.errors.empty());
}

// "Gravar" writes the PNG, SVG and PDF with every option, as `selvarqr image` does with the same
// options; the JPEG has the level and the ECI but stays black on white. All read back.
TEST_F(CodeOptionsTest, GravarClipboardAndDragUseTheOptions) {
  Choose(ChosenOptions());
  Widgets(form).Memo1->SetText(kText);
  for (const char* name : {"a.png", "a.svg", "a.jpg"}) {
    dialogs.saveAnswers = {PathIn(name)};
    Widgets(form).bGravar->click();
  }
  EXPECT_TRUE(dialogs.errors.empty());
  test_support::TScratchFolder scratch;
  const std::string colours = " --dark '#1a237e' --light '#fff8dc' --level M --boost-level --eci";
  ASSERT_EQ(test_support::Selvarqr("image " + test_support::Quoted(kTextUtf8) + " -o " +
                                       test_support::Quoted(scratch / "a.png") +
                                       " --quiet-zone 2 --module-pixels 4" + colours,
                                   scratch)
                .Status,
            0);
  ASSERT_EQ(test_support::Selvarqr("image " + test_support::Quoted(kTextUtf8) + " -o " +
                                       test_support::Quoted(scratch / "a.svg") +
                                       " --quiet-zone 2 --module-mm 0.5" + colours,
                                   scratch)
                .Status,
            0);
  ASSERT_EQ(test_support::Selvarqr("jpeg " + test_support::Quoted(kTextUtf8) + " -o " +
                                       test_support::Quoted(scratch / "a.jpg") +
                                       " --level M --boost-level --eci",
                                   scratch)
                .Status,
            0);
  for (const char* name : {"a.png", "a.svg", "a.jpg"}) {
    EXPECT_EQ(test_support::ReadBytes(PathIn(name).toStdString()),
              test_support::ReadBytes(scratch / name))
        << name;
  }
  EXPECT_EQ(test_support::ZbarScan(PathIn("a.png").toStdString()), kTextUtf8);
  EXPECT_EQ(test_support::ZbarScan(PathIn("a.jpg").toStdString()), kTextUtf8);

  // The clipboard and the drag give the same PNG.
  form.CopySymbol();
  const QImage copied =
      qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
  EXPECT_EQ(copied, QImage(PathIn("a.png")).convertToFormat(copied.format()));
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->data("image/svg+xml").contains("#1a237e"));
  delete form.SymbolMimeData(true);
  EXPECT_EQ(test_support::ReadBytes(form.DraggedFilePath().toStdString()),
            test_support::ReadBytes(PathIn("a.png").toStdString()));
}

// The batch run writes each row's JPEG with the level and the ECI, as `selvarqr batch` does.
TEST_F(CodeOptionsTest, TheBatchRunUsesTheOptions) {
  Choose(ChosenOptions());
  Widgets(form).rbSel->Item(1)->click();  // "Vários códigos"
  handOver.BatchFileNames[0] = u"um";
  handOver.BatchTexts[0] = kText;
  Widgets(form).bGerar->setEnabled(true);
  dialogs.folderAnswers.push_back(folder.path());
  Widgets(form).bPasta->click();
  Widgets(form).bGerar->click();
  EXPECT_TRUE(dialogs.errors.empty());
  const std::string written = PathIn("um.jpg").toStdString();
  EXPECT_EQ(test_support::ZbarScan(written), kTextUtf8);
  test_support::TScratchFolder scratch;
  ASSERT_EQ(test_support::Selvarqr("jpeg " + test_support::Quoted(kTextUtf8) + " -o " +
                                       test_support::Quoted(scratch / "um.jpg") +
                                       " --level M --boost-level --eci",
                                   scratch)
                .Status,
            0);
  EXPECT_EQ(test_support::ReadBytes(written), test_support::ReadBytes(scratch / "um.jpg"));
}

// The options part alone, over a bare window: the dialog, its refusals and what is remembered.
struct CodeChoiceTest : testing::Test {
  FakeDialogs dialogs;
  QWidget window;
  ui::TCodeChoice choice{dialogs, window};
};

// A settings file edited by hand: each value out of range or unreadable, and colours that break
// the contrast rule, give their defaults; the readable values are kept.
TEST_F(CodeChoiceTest, RememberedValuesThatAreWrongGiveTheirDefaults) {
  {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Selvar"),
                       QStringLiteral("SelvarQRCode"));
    settings.setValue(QStringLiteral("code/level"), QStringLiteral("Z"));
    settings.setValue(QStringLiteral("code/eci"), true);
    settings.setValue(QStringLiteral("code/quiet-zone"), 101);
    settings.setValue(QStringLiteral("code/module-pixels"), QStringLiteral("x"));
    settings.setValue(QStringLiteral("code/module-mm"), 0.05);
    settings.setValue(QStringLiteral("code/dark"), QStringLiteral("#fffde7"));
    settings.setValue(QStringLiteral("code/light"), QStringLiteral("#ffffff"));
    settings.sync();
  }
  const ui::TCodeChoice next(dialogs, window);
  picture::TCodeOptions expected;
  expected.Symbol.Utf8Eci = true;
  EXPECT_EQ(next.Options(), expected);
}

// Colours readers cannot use are refused with the rule they break, and the dialog opens again on
// them, until the user chooses readable ones or cancels; nothing is kept meanwhile.
TEST_F(CodeChoiceTest, UnreadableColoursAreRefusedNamingTheRuleAndAskedAgain) {
  picture::TCodeOptions lightOnLight;
  lightOnLight.Dark = {0xff, 0xfd, 0xe7};
  picture::TCodeOptions inverted;
  inverted.Dark = picture::kWhite;
  inverted.Light = picture::kBlack;
  dialogs.codeOptionsAnswers = {lightOnLight, inverted, std::nullopt};
  EXPECT_FALSE(choice.ChooseOptions());
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0],
            "O contraste de luminância entre a cor escura (#fffde7) e a cor clara (#ffffff) é de "
            "1,03:1, abaixo dos 3:1 de que os leitores precisam. Escolhe outras cores.");
  EXPECT_TRUE(dialogs.messages[1].startsWith(
      "A cor escura (#ffffff) é mais clara do que a cor clara (#000000)"));
  ASSERT_EQ(dialogs.codeOptionsShown.size(), 3u);
  EXPECT_EQ(dialogs.codeOptionsShown[1], lightOnLight);  // asked again on the refused choice
  EXPECT_EQ(choice.Options(), picture::TCodeOptions());

  dialogs.codeOptionsAnswers = {lightOnLight, ChosenOptions()};
  EXPECT_TRUE(choice.ChooseOptions());
  EXPECT_EQ(choice.Options(), ChosenOptions());
}

// Decimals with a comma, as the rest of the window writes them ("25,0 mm" in the sheet dialog).
TEST(CodeOptionsDialogTest, MillimetresAreWrittenWithAComma) {
  FakeDialogs dialogs;
  const ui::TCodeOptionsDialog dialog(picture::TCodeOptions(), dialogs, nullptr);
  EXPECT_EQ(dialog.findChild<QDoubleSpinBox*>(QStringLiteral("seMilimetros"))->text(), "1,00");
}

}  // namespace
