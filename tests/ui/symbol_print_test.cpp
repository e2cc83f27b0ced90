#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "batch/batch_hand_over.h"
#include "tests/support/rendered_page.h"
#include "tests/support/zbar_scan.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/shown_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

constexpr int kDpi = 300;

struct SymbolPrintTest : ShownWindowTest {
  QAction* PrintAction() const { return form.findChild<QAction*>(QStringLiteral("PrintAction")); }
};

// The width in millimetres of the dark pixels of the page's middle row of the symbol.
double DarkWidthMm(const test_support::TGreyPicture& page) {
  int left = page.Width, right = -1;
  for (int y = 0; y < page.Height; ++y) {
    for (int x = 0; x < page.Width; ++x) {
      if (page.At(x, y) >= 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return (right + 1 - left) * 25.4 / kDpi;
}

// Ctrl+P prints the shown symbol through the print dialog (here into a PDF file through
// QPrinter), every module 1 mm whatever the printer's resolution, and it reads back.
TEST_F(SymbolPrintTest, CtrlPPrintsTheShownSymbolAtItsTrueSize) {
  Widgets(form).Memo1->SetText(u"Olá, impressora");
  const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
  dialogs.printAnswers = {pdf};
  QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(dialogs.printAnswers.empty()) << "the print dialog was not asked";
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const test_support::TGreyPicture page = test_support::RenderPage(
      pdf.toStdString(), 1, kDpi, folder.filePath(QStringLiteral("page")).toStdString());
  ASSERT_FALSE(page.Grey.empty());
  // 16 bytes: version 1, 21 modules of 1 mm.
  EXPECT_NEAR(DarkWidthMm(page), 21.0, 0.2);
  EXPECT_EQ(test_support::ZbarScan(folder.filePath(QStringLiteral("page.pgm")).toStdString()),
            "Olá, impressora");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(SymbolPrintTest, ACancelledDialogPrintsNothingAndATextTooLongIsRefusedAsGravarIs) {
  const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
  dialogs.printAnswers = {std::nullopt};
  PrintAction()->trigger();
  EXPECT_TRUE(dialogs.printAnswers.empty());
  EXPECT_FALSE(QFileInfo::exists(pdf));

  Widgets(form).Memo1->SetText(std::u16string(3000, u'x'));
  PrintAction()->trigger();  // no print dialog: FakeDialogs would fail the guard with an error
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(dialogs.messages, std::vector<QString>{QStringLiteral(
                                  "O texto é longo demais para um código: 3000 de 2953 bytes. "
                                  "Não foi gravado nenhum ficheiro.")});
  EXPECT_EQ(PrintAction()->text(), QStringLiteral("Imprimir…"));
  EXPECT_EQ(PrintAction()->shortcut(), QKeySequence(QKeySequence::Print));
}

}  // namespace
