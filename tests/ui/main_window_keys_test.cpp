// The main window from the keyboard: shortcuts, access keys, the tooltips that name them, and
// captions that are not cut off.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include "batch/batch_hand_over.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/radio_group.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

constexpr char kHowToGenerate[] =
    "Para gerar: em \"Vários códigos\", marca as linhas em \"Dados para os códigos\" e fecha a "
    "lista com \"Fechar\".";

// Stands for the list window: counts how often "Dados para os códigos" opens it, and closes.
struct ListWindowStandIn : QDialog {
  int opened = 0;
  void showEvent(QShowEvent*) override {
    ++opened;
    QTimer::singleShot(0, this, &QDialog::reject);
  }
};

struct MainWindowKeysTest : testing::Test {
  FakeDialogs dialogs;
  batch::TBatchHandOver handOver;
  ui::TForm1 form{dialogs, handOver};
  ListWindowStandIn listWindow;

  void SetUp() override {
    form.SetListWindow(&listWindow);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Widgets(form).Memo1->setFocus();
  }
  void ChooseMode(int item) { Widgets(form).rbSel->Item(item)->click(); }
  // Typed where the user types: in the text box.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Widgets(form).Memo1, key, modifiers);
  }
};

TEST_F(MainWindowKeysTest, ShortcutsClickOnlyButtonsThatCanBeClicked) {
  struct Case {
    int mode;  // 0 "Um código", 1 "Vários códigos"
    bool gerarEnabled;
    Qt::Key key;
    int saveDialogs, noFolderMessages, listWindowOpened;
  };
  const Case cases[] = {
      {0, false, Qt::Key_S, 1, 0, 0},  // Ctrl+S "Gravar"
      {1, false, Qt::Key_S, 0, 0, 0},  // "Gravar" is disabled in batch mode
      {0, false, Qt::Key_G, 0, 0, 0},  // "Gerar" disabled
      {1, true, Qt::Key_G, 0, 1, 0},   // "Gerar" without a folder says so
      {0, true, Qt::Key_G, 0, 1, 0},   // enabled "Gerar" also shows in single mode
      {0, false, Qt::Key_L, 0, 0, 0},  // "Dados para os códigos" is hidden in single mode
      {1, false, Qt::Key_L, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mode " << c.mode << " key " << QKeySequence(c.key).toString().toStdString());
    dialogs.saveAnswers = {std::nullopt};
    dialogs.saveAsked.clear();
    dialogs.messages.clear();
    listWindow.opened = 0;
    ChooseMode(c.mode);
    Widgets(form).bGerar->setEnabled(c.gerarEnabled);
    Press(c.key, Qt::ControlModifier);
    EXPECT_EQ(dialogs.saveAsked.size(), static_cast<std::size_t>(c.saveDialogs));
    EXPECT_EQ(dialogs.messages.size(), static_cast<std::size_t>(c.noFolderMessages));
    EXPECT_EQ(listWindow.opened, c.listWindowOpened);
    EXPECT_TRUE(dialogs.errors.empty());
  }
}

TEST_F(MainWindowKeysTest, CtrlQEndsTheProgram) {
  bool timedOut = false;
  QTimer::singleShot(0, Widgets(form).Memo1, [this] { Press(Qt::Key_Q, Qt::ControlModifier); });
  QTimer::singleShot(5000, qApp, [&] {  // the watchdog, should Ctrl+Q not end the loop
    timedOut = true;
    QCoreApplication::quit();
  });
  QApplication::exec();
  EXPECT_FALSE(timedOut);
}

TEST_F(MainWindowKeysTest, TooltipsNameTheKeysAndTellHowToEnableGerar) {
  EXPECT_EQ(Widgets(form).bGravar->toolTip(), "Gravar (Ctrl+S)");
  EXPECT_EQ(Widgets(form).bSair->toolTip(), "Sair (Ctrl+Q)");
  EXPECT_EQ(Widgets(form).bDados->toolTip(), "Dados para os códigos (Ctrl+L)");
  EXPECT_EQ(Widgets(form).bGerar->toolTip(), QString::fromUtf8(kHowToGenerate));
  Widgets(form).bGerar->setEnabled(true);  // as the list window's hand-over does
  EXPECT_EQ(Widgets(form).bGerar->toolTip(), "Gerar (Ctrl+G)");
  Widgets(form).bGerar->setEnabled(false);
  EXPECT_EQ(Widgets(form).bGerar->toolTip(), QString::fromUtf8(kHowToGenerate));
}

TEST_F(MainWindowKeysTest, AccessKeysAreUnderlinedLettersThatReachEveryControl) {
  // Shown without the "&"; no letter twice.
  const std::vector<std::pair<QString, QString>> captions = {
      {Widgets(form).Label1->text(), "&Texto a codificar:"},
      {Widgets(form).rbSel->Item(0)->text(), "&Um código"},
      {Widgets(form).rbSel->Item(1)->text(), "&Vários códigos"},
      {Widgets(form).bGerar->text(), "&Gerar"},
      {Widgets(form).bGravar->text(), "G&ravar"},
      {Widgets(form).bDados->text(), "&Dados para os códigos"},
      {Widgets(form).bSair->text(), "&Sair"},
      {Widgets(form).Label2->text(), "&Pasta para os ficheiros:"}};
  QSet<QChar> letters;
  for (const auto& [caption, expected] : captions) {
    EXPECT_EQ(caption, expected);
    letters.insert(caption.at(caption.indexOf(u'&') + 1).toLower());
  }
  EXPECT_EQ(letters.size(), static_cast<qsizetype>(captions.size()));
  EXPECT_EQ(Widgets(form).Label1->buddy(), Widgets(form).Memo1);
  EXPECT_EQ(Widgets(form).Label2->buddy(), Widgets(form).bPasta);  // "..." has no letter of its own

  // Qt clicks a button of an access key after showing it pressed for a moment.
  Press(Qt::Key_V, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Widgets(form).Panel4->isVisible(); }));
  dialogs.folderAnswers = {std::nullopt};
  Press(Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.folderAsked == 1; }));
  Press(Qt::Key_U, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Widgets(form).Panel4->isVisible(); }));
  dialogs.saveAnswers = {std::nullopt};
  Press(Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.saveAsked.size() == 1; }));
  Widgets(form).bSair->setFocus();
  QTest::keyClick(Widgets(form).bSair, Qt::Key_T, Qt::AltModifier);
  EXPECT_TRUE(Widgets(form).Memo1->hasFocus());
  ChooseMode(1);
  Press(Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return listWindow.opened == 1; }));
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainWindowKeysTest, NoCaptionIsCutOffOrCovered) {
  ChooseMode(1);
  for (QWidget* bar :
       {Widgets(form).Panel3, Widgets(form).Panel4, WidgetOf<QFrame>(form, "Panel5")}) {
    const QList<QWidget*> controls = bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
      SCOPED_TRACE(control->objectName().toStdString());
      if (auto* label = qobject_cast<QLabel*>(control)) {
        EXPECT_GE(label->width(), label->sizeHint().width());
      } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        // The room the style leaves for the caption inside the button's frame.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect inside =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_GE(inside.width(),
                  button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')));
      }
      EXPECT_TRUE(bar->rect().contains(control->geometry()));
      // "Parar" takes the place of "Gravar" only while a batch run lasts.
      for (QWidget* other : controls) {
        if (other != control && other->isVisibleTo(bar) && control->isVisibleTo(bar)) {
          EXPECT_FALSE(control->geometry().intersects(other->geometry()));
        }
      }
    }
  }
  // The folder bar's controls in their described places; the run bar's button ends with the box.
  EXPECT_EQ(Widgets(form).Label2->pos(), QPoint(10, 13));
  EXPECT_EQ(Widgets(form).bPasta->geometry(), QRect(129, 8, 36, 22));
  EXPECT_EQ(Widgets(form).Edit1->geometry(), QRect(171, 9, 569, 21));
  EXPECT_EQ(WidgetOf<QPushButton>(form, "bFolha")->geometry().right(), 739);
  EXPECT_EQ(Widgets(form).StatusPanel2->width(), 300);
  EXPECT_GE(Widgets(form).bDados->width(), 137);
}

}  // namespace
