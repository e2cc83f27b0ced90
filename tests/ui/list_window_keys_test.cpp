// The list window from the keyboard: its shortcuts, Escape, moving in the grid, Space, Delete and
// the undo of the changes that empty many rows at once.

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <tuple>

#include "tests/ui/list_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/radio_group.h"
#include "ui/list_window/help_panel.h"

namespace {

struct ListWindowKeysTest : ListWindowTest {
  void SetUp() override {
    ListWindowTest::SetUp();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Grid().setFocus();
  }
  QTableView& Grid() { return *Widgets(*window).SG1; }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  void GoTo(int col, int row) { Grid().setCurrentIndex(Model().CellIndex(col, row)); }
  QModelIndex Current() { return Grid().currentIndex(); }
  void Select(int firstCol, int firstRow, int lastCol, int lastRow) {
    GoTo(firstCol, firstRow);
    Grid().selectionModel()->select(
        QItemSelection(Model().CellIndex(firstCol, firstRow), Model().CellIndex(lastCol, lastRow)),
        QItemSelectionModel::ClearAndSelect);
  }
};

TEST_F(ListWindowKeysTest, ShortcutsOpenHelpImportAndExport) {
  Press(Qt::Key_F1);
  EXPECT_TRUE(Widgets(*window).Panel3->isVisible());
  Press(Qt::Key_F1);
  EXPECT_FALSE(Widgets(*window).Panel3->isVisible());

  dialogs.openAnswers = {std::nullopt};
  Press(Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(dialogs.openAsked.size(), 1u);
  dialogs.saveAnswers = {std::nullopt};
  Press(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(dialogs.saveAsked.size(), 1u);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ListWindowKeysTest, AccessKeysReachTheBoxAndTheGroups) {
  // Qt clicks a button of an access key after showing it pressed for a moment.
  Press(Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Widgets(*window).rImp->ItemIndex() == 1; }));
  Press(Qt::Key_L, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Widgets(*window).rImp->ItemIndex() == 0; }));
  Press(Qt::Key_T, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Widgets(*window).chk->isChecked(); }));
  // The separators are alike in both groups, so the group's key goes to its chosen item.
  for (auto [key, group] :
       {std::pair{Qt::Key_I, Widgets(*window).rgE}, std::pair{Qt::Key_E, Widgets(*window).rgS}}) {
    Grid().setFocus();
    Press(key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(0));
  }
}

// Escape ends a cell edit and nothing else: one Escape too many after an edit must not hide the
// window without handing the marked rows over. The close box is the way to close without one.
TEST_F(ListWindowKeysTest, EscapeEndsAnEditAndNothingElse) {
  bGerar.setEnabled(false);
  Fill(1, u"a", u"texto");
  window->SG1DblClickCell(1, kMark);
  GoTo(kText, 1);
  Press(Qt::Key_F2);
  QTest::keyClicks(QApplication::focusWidget(), "outro");
  Press(Qt::Key_Escape);  // leaves the edit, not the window
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Cell(kText, 1), u"texto");

  for (Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    Press(Qt::Key_Escape, modifiers);
    EXPECT_TRUE(window->isVisible());
  }
  Grid().setFocus();
  Press(Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(bGerar.isEnabled());
  EXPECT_EQ(Cell(kText, 1), u"texto");
  EXPECT_TRUE(Marked(1));

  window->close();  // as the close box: hidden, nothing handed over
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_FALSE(bGerar.isEnabled());
  EXPECT_FALSE(std::filesystem::exists(list::ListFilePath()));  // nor saved
}

TEST_F(ListWindowKeysTest, TabAndShiftTabGoFromCellToCellAlsoFromAnEdit) {
  GoTo(kMark, 1);
  for (auto [key, col, row] :
       {std::tuple{Qt::Key_Tab, kName, 1}, std::tuple{Qt::Key_Tab, kText, 1},
        std::tuple{Qt::Key_Tab, kMark, 2}, std::tuple{Qt::Key_Backtab, kText, 1},
        std::tuple{Qt::Key_Backtab, kName, 1}}) {
    Press(key);
    EXPECT_EQ(Current(), Model().CellIndex(col, row));
  }
  // From an edit, Tab and Shift+Tab keep what was typed and edit the next or previous cell
  // that takes text; a cell never gets a tab.
  Press(Qt::Key_F2);
  QTest::keyClicks(QApplication::focusWidget(), "nome");
  Press(Qt::Key_Tab);
  EXPECT_EQ(Cell(kName, 1), u"nome");
  EXPECT_EQ(Current(), Model().CellIndex(kText, 1));
  QTest::keyClicks(QApplication::focusWidget(), "texto");
  Press(Qt::Key_Backtab);
  EXPECT_EQ(Cell(kText, 1), u"texto");
  EXPECT_EQ(Current(), Model().CellIndex(kName, 1));
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);  // INCLUIR takes no text: the edit ends there
  EXPECT_EQ(Current(), Model().CellIndex(kMark, 2));
  EXPECT_EQ(QApplication::focusWidget(), &Grid());
  EXPECT_EQ(Cell(kName, 1), u"nome");
  EXPECT_EQ(Cell(kText, 1), u"texto");
}

TEST_F(ListWindowKeysTest, SpaceTogglesTheCurrentRowsMarkAsADoubleClick) {
  Fill(1, u"a", u"texto");
  Set(kText, 2, u"sem nome");
  for (int col : {kMark, kName, kText}) {
    SCOPED_TRACE(col);
    GoTo(col, 1);
    Press(Qt::Key_Space);
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(Widgets(*window).Panel2->text(), "Linhas preenchidas: 2   Marcadas: 1");
    Press(Qt::Key_Space);
    EXPECT_FALSE(Marked(1));
    EXPECT_EQ(Cell(kName, 1), u"a");  // no edit began
  }
  GoTo(kMark, 2);
  Press(Qt::Key_Space);
  EXPECT_FALSE(Marked(2));  // no file name: as the double click, nothing
}

TEST_F(ListWindowKeysTest, DeleteEmptiesTheSelectedCellsOnly) {
  for (int row = 1; row <= 4; ++row) Fill(row, u"n", u"t");
  Widgets(*window).chk->click();  // marks all
  Select(kMark, 2, kName, 3);
  Press(Qt::Key_Delete);
  for (int row = 1; row <= 4; ++row) {
    const bool inside = row == 2 || row == 3;
    EXPECT_EQ(Marked(row), !inside) << row;
    EXPECT_EQ(Cell(kName, row), inside ? u"" : u"n") << row;
    EXPECT_EQ(Cell(kText, row), u"t") << row;
  }
  EXPECT_EQ(Widgets(*window).Panel2->text(), "Linhas preenchidas: 4   Marcadas: 2");
}

TEST_F(ListWindowKeysTest, CtrlZUndoesTheLastLargeChangeOnce) {
  const std::string listFile = "novo;importado\r\n";
  struct Case {
    const char* name;
    std::function<void()> prepare, change;
  };
  const Case cases[] = {
      {"Apagar tudo", [] {}, [&] { Widgets(*window).bLimpar->click(); }},
      {"Limpar import",
       [&] {
         WriteBytes(PathIn("l.txt"), listFile);
         Widgets(*window).rImp->Item(0)->click();
         Widgets(*window).chk->setChecked(
             true);  // the import unticks it and unmarks: undone as well
       },
       [&] {
         dialogs.openAnswers = {QPathIn("l.txt")};
         Widgets(*window).btImport->click();
       }},
      {"Delete", [&] { Select(kName, 1, kText, 2); }, [&] { Press(Qt::Key_Delete); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Widgets(*window).chk->setChecked(false);
    Widgets(*window).bLimpar->click();
    Fill(1, u"um", u"linha\r\nnova");
    Fill(2, u"dois", u"texto");
    Fill(9999, u"último", u"fim");
    window->SG1DblClickCell(2, kMark);
    c.prepare();
    const list::TListRows before = Model().Rows();
    const QString footer = Widgets(*window).Panel2->text();

    c.change();
    EXPECT_FALSE(Model().Rows() == before);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Model().Rows() == before);
    EXPECT_EQ(Widgets(*window).Panel2->text(), footer);
    EXPECT_EQ(Grid().rowHeight(0), window->RowHeights().HeightFor(2));
    Press(Qt::Key_Z, Qt::ControlModifier);  // one level only
    EXPECT_TRUE(Model().Rows() == before);

    // Another change after it: undoing would take that one back too, so nothing is undone.
    c.prepare();
    c.change();
    Set(kText, 5, u"depois");
    const list::TListRows after = Model().Rows();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Model().Rows() == after);
  }
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ListWindowKeysTest, CtrlZLeavesAnAddedImportAndAnEditAlone) {
  Fill(1, u"um", u"texto");
  Widgets(*window).bLimpar->click();
  WriteBytes(PathIn("l.txt"), "novo;importado\r\n");
  dialogs.openAnswers = {QPathIn("l.txt")};
  Widgets(*window).rImp->Item(1)->click();  // "Adicionar"
  Widgets(*window).btImport->click();
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell(kName, 1), u"novo");
  EXPECT_EQ(Cell(kName, 2), u"");

  // In a cell being edited, Ctrl+Z is the editor's own.
  Widgets(*window).bLimpar->click();
  GoTo(kText, 1);
  Press(Qt::Key_F2);
  QTest::keyClicks(QApplication::focusWidget(), "ab");
  Press(Qt::Key_Z, Qt::ControlModifier);
  Press(Qt::Key_Return);
  EXPECT_EQ(Cell(kName, 1), u"");
  EXPECT_NE(Cell(kText, 1), u"ab");
}

}  // namespace
