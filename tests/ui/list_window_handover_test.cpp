#include <QCheckBox>
#include <QTimer>
#include <QToolButton>

#include "batch/batch_hand_over.h"
#include "tests/ui/list_window_fixture.h"
#include "tests/ui/window_widgets.h"

namespace {

TEST_F(ListWindowTest, FecharWithNoMarkedRowEmptiesTheArraysAndDisablesGerar) {
  Fill(1, u"a", u"b");
  handOver.BatchFileNames[5] = u"velho";
  handOver.BatchTexts[5] = u"velho";
  bGerar.setEnabled(true);
  Widgets(*window).btSair->click();
  EXPECT_EQ(handOver.CountBatchRows(), 0);
  EXPECT_TRUE(handOver.BatchTexts[5].empty());
  EXPECT_FALSE(bGerar.isEnabled());
  EXPECT_EQ(ReadBytes(list::ListFilePath()), "a;b\r\n");  // saved though not handed over
}

TEST_F(ListWindowTest, FecharHandsOverTheChosenRowsTrimmedAndInOrder) {
  Fill(2, u"  dois \t", u"\r\nlinha\r\noutra\r\n");
  Fill(5, u"cinco", u"   ");
  Fill(9, u"nove", u"texto nove");
  Set(kName, 11, u"onze");  // marked by "Tudo/Nada" below, but has no text
  for (int row : {2, 5, 9}) window->SG1DblClickCell(row, kMark);
  Widgets(*window).chk->setChecked(true);

  Widgets(*window).btSair->click();
  EXPECT_EQ(handOver.CountBatchRows(), 2);
  EXPECT_EQ(handOver.BatchFileNames[0], u"dois");
  EXPECT_EQ(handOver.BatchTexts[0], u"linha\r\noutra");
  EXPECT_EQ(handOver.BatchFileNames[1], u"nove");
  EXPECT_EQ(handOver.BatchTexts[1], u"texto nove");
  EXPECT_TRUE(bGerar.isEnabled());
  EXPECT_TRUE(window->isHidden());
  // Row 5's blank text is saved all the same: the saved list tests cells untrimmed.
  EXPECT_NE(ReadBytes(list::ListFilePath()).find("cinco;   \r\n"), std::string::npos);
}

TEST_F(ListWindowTest, TheCloseBoxChangesNeitherTheArraysNorGerarNorTheSavedList) {
  Fill(1, u"a", u"b");
  window->SG1DblClickCell(1, kMark);
  Widgets(*window).btSair->click();
  const std::string saved = ReadBytes(list::ListFilePath());

  window->show();
  window->SG1DblClickCell(1, kMark);
  Fill(2, u"c", u"d");
  window->close();
  EXPECT_TRUE(window->isHidden());
  EXPECT_EQ(handOver.BatchFileNames[0], u"a");
  EXPECT_EQ(handOver.CountBatchRows(), 1);
  EXPECT_TRUE(bGerar.isEnabled());
  EXPECT_EQ(ReadBytes(list::ListFilePath()), saved);
  EXPECT_EQ(Cell(kName, 2), u"c");  // the rows stay for the next showing
}

TEST_F(ListWindowTest, FecharEndsTheModalShowing) {
  bool timedOut = false;
  QTimer::singleShot(0, Widgets(*window).btSair, &QToolButton::click);
  QTimer watchdog;  // should "Fechar" not end the showing, the test fails instead of hanging
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, window.get(), [&] {
    timedOut = true;
    window->reject();
  });
  watchdog.start(5000);
  EXPECT_EQ(window->exec(), QDialog::Accepted);
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(window->isHidden());
}

}  // namespace
