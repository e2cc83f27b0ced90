/*
 * Checks the list window's look and its grid on real widgets: the frame and top bar, the help
 * panel, marking by double click and by the check box, clearing, jumping to the top and editing a
 * text of two lines. Cells are set through the fixture's helpers, a control is used, and the
 * model, the footer and the row heights are then compared with the expected values. Grid rows
 * count from 1 in those helpers but from 0 in the plain Qt calls. Tests that need focus, mouse
 * positions or scrolling show the window first.
 */
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "tests/ui/list_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/radio_group.h"
#include "ui/list_window/help_panel.h"

namespace {

TEST_F(ListWindowTest, IsCreatedHiddenWithItsFrameGridAndTopBar) {
  ui::TfrmLista& w = *window;
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(w.windowTitle(), "Selvar QR Code - Lista");
  EXPECT_EQ(w.size(), QSize(874, 598));
  // Equal minimum and maximum sizes are what keep the window from being resized.
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  const Qt::WindowFlags flags = w.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(w.ImportSeparator(), u';');
  EXPECT_EQ(w.ExportSeparator(), u';');
  EXPECT_EQ(w.ListFilePath(), list::ListFolder() / "SvBarcodeB.INI");
  EXPECT_TRUE(std::filesystem::is_directory(w.ListFolder()));

  // The header row, the row numbers 1 to 9999, the column widths and which cells are edited.
  const QAbstractItemModel& model = Model();
  ASSERT_EQ(model.rowCount(), 9999);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "INCLUIR");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "FICHEIRO");
  EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "TEXTO");
  EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), "1");
  EXPECT_EQ(model.headerData(9998, Qt::Vertical).toString(), "9999");
  EXPECT_EQ(Widgets(w).SG1->verticalHeader()->width(), 50);
  EXPECT_EQ(Widgets(w).SG1->columnWidth(0), 58);
  EXPECT_EQ(Widgets(w).SG1->columnWidth(1), 161);
  EXPECT_EQ(Widgets(w).SG1->columnWidth(2), 575);
  EXPECT_EQ(Widgets(w).SG1->horizontalHeader()->height(), kRowHeight);
  EXPECT_EQ(Widgets(w).SG1->rowHeight(0), kRowHeight);
  // The mark cell opens no editor; its mark changes by double click or through the check box in
  // the top bar.
  EXPECT_FALSE(model.flags(Model().CellIndex(kMark, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(model.flags(Model().CellIndex(kName, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(model.flags(Model().CellIndex(kText, 1)) & Qt::ItemIsEditable);
  EXPECT_EQ(Widgets(w).Panel2->text(), "Linhas preenchidas: 0   Marcadas: 0");

  // The top bar, left to right, with its hints.
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const std::vector<std::pair<QWidget*, QString>> bar = {
      {Widgets(w).bInicio, "Início"},
      {Widgets(w).chk, "Marcar/Desmarcar tudo"},
      {Widgets(w).rgE, "Separador do ficheiro de Importação"},
      {Widgets(w).rgS, "Separador para o ficheiro de Exportação"},
      {Widgets(w).rImp, "Limpa a tabela ou adiciona aos dados existentes."},
      {Widgets(w).btAjuda, "Ajuda (F1)"},
      {Widgets(w).bLimpar, "Apagar tudo"},
      {Widgets(w).btImport, "Importar ficheiro (Ctrl+I)"},
      {Widgets(w).bExportar, "Exportar (Ctrl+E)"},
      {Widgets(w).btSair, "Fechar"}};
  // Starts at -1 so that the first control may sit at x 0. The values can be compared because x()
  // is relative to the parent, and each control listed has Panel1 as its parent.
  int left = -1;
  for (const auto& [control, hint] : bar) {
    EXPECT_EQ(control->parentWidget(), Widgets(w).Panel1);
    EXPECT_EQ(control->toolTip(), hint);
    EXPECT_GT(control->x(), left) << hint.toStdString();
    left = control->x();
    if (auto* button = qobject_cast<QToolButton*>(control)) {
      EXPECT_EQ(button->size(), QSize(36, 36));
      EXPECT_TRUE(button->autoRaise());
      EXPECT_FALSE(button->icon().isNull());
    }
  }
  // A "&" marks the access key (Alt and the underlined letter); it is not shown.
  EXPECT_EQ(Widgets(w).chk->text(), "&Tudo/Nada");
  EXPECT_FALSE(Widgets(w).chk->isChecked());
  // The order of the items matters beyond their captions: tests pick a separator by its index, 1
  // for the comma and 2 for the tab.
  for (auto [group, caption] : {std::pair{Widgets(w).rgE, "Separador &Importação"},
                                std::pair{Widgets(w).rgS, "Separador &Exportação"}}) {
    EXPECT_EQ(group->title(), caption);
    EXPECT_EQ(group->Item(0)->text(), " ;");
    EXPECT_EQ(group->Item(1)->text(), " ,");
    EXPECT_EQ(group->Item(2)->text(), "Tab");
    EXPECT_EQ(group->ItemIndex(), 0);
  }
  EXPECT_EQ(Widgets(w).rImp->title(), "Importação");
  EXPECT_EQ(Widgets(w).rImp->Item(0)->text(), "&Limpar");
  EXPECT_EQ(Widgets(w).rImp->Item(1)->text(), "&Adicionar");
  EXPECT_EQ(Widgets(w).rImp->ItemIndex(), 0);
}

TEST_F(ListWindowTest, HelpPanelShowsItsTextsAndTogglesKeepingItsStateWhileHidden) {
  ui::TfrmLista& w = *window;
  EXPECT_EQ(Widgets(w).Panel3->parentWidget(), Widgets(w).SG1);
  EXPECT_EQ(Widgets(w).Panel3->geometry(), QRect(100, 69, 652, 388));
  // isHidden tells that the panel itself is hidden; isVisible would be false for any child while
  // the window is not shown.
  EXPECT_TRUE(Widgets(w).Panel3->isHidden());
  QStringList shown;
  // Gathers the label texts whole, so each expected text must match one label exactly, spaces
  // included.
  for (const QLabel* label : Widgets(w).Panel3->findChildren<QLabel*>()) shown << label->text();
  for (const char* text :
       {"Importar dados de um ficheiro texto (.TXT: .CSV).",
        "O ficheiro deverá conter um código por linha, no formaro:",
        "[ficheiro]",
        "[separador]",
        "[texto]",
        "Exemplos;",
        "ficheiro1",
        "texto para o código um",
        "ficheiro2",
        "texto para o código dois",
        "Exportar dados para um ficheiro texto (.TXT; .CSV). ",
        "Esvaziar a lista",
        "Início",
        "Retorna os dados da tabela com os códigos a serem gerados.",
        "CRTL+Enter numa célula: quebra de linha.",
        "INCLUIR:",
        "Indica se  o código é gerado ou não. Duplo clique para marcar/desmarcar. Valida dados de "
        "Ficheiro e Texto.",
        "FICHEIRO: ",
        "O nome do ficheiro a ser gerado",
        "TEXTO: ",
        "O texto para o código",
        "Símbolo separador  usado nos ficheiros de Importação / Exportação",
        "Importa os dados para uma tabela vazia ou acrescenta-os aos já existentes."}) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
  }
  const auto groups = Widgets(w).Panel3->findChildren<ui::TRadioGroup*>();
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0]->title(), "Separador Importação/Exportação");
  EXPECT_EQ(groups[1]->title(), "Importação");
  EXPECT_EQ(groups[1]->toolTip(), "Importação de dados");
  // Index -1 means that no button of the group is chosen, unlike the working groups of the top
  // bar, which start at 0.
  for (const ui::TRadioGroup* group : groups) EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_EQ(Widgets(w).bFechar->text(), "OK");

  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Widgets(w).btAjuda->click();
  EXPECT_TRUE(Widgets(w).Panel3->isVisible());
  w.close();  // the close box only hides; the panel is shown again with the window
  w.show();
  EXPECT_TRUE(Widgets(w).Panel3->isVisible());
  Widgets(w).bFechar->click();
  EXPECT_FALSE(Widgets(w).Panel3->isVisible());
  // The help button toggles: the first click opens the panel that bFechar has just closed, the
  // second closes it again.
  Widgets(w).btAjuda->click();
  Widgets(w).btAjuda->click();
  EXPECT_FALSE(Widgets(w).Panel3->isVisible());
}

TEST_F(ListWindowTest, DoubleClickTogglesTheMarkOfRowsThatHaveAFileName) {
  Fill(1, u"a", u"texto");
  Set(kName, 2, u"  ");  // blanks count as a file name here
  Set(kText, 3, u"sem nome");
  struct Case {
    int row, col;
    bool marks;
  };
  // A mark needs both the mark column and a row with a file name, so row 3, which has a text
  // alone, stays unmarked. Row 0 is no data row and must change nothing; the check below skips
  // reading its mark.
  for (const Case c : {Case{1, kMark, true}, Case{2, kMark, true}, Case{3, kMark, false},
                       Case{1, kName, false}, Case{1, kText, false}, Case{0, kMark, false}}) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
    // A copy of the rows, not a reference, so the comparison below sees the marks as they were.
    const list::TListRows before = Model().Rows();
    window->SG1DblClickCell(c.row, c.col);
    EXPECT_EQ(c.row >= 1 && Marked(c.row), c.marks);
    window->SG1DblClickCell(c.row, c.col);  // the second double click restores
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(Cell(kMark, row), before.GetCellEx(kMark, row));
  }

  // A real double click on the INCLUIR cell, and the footer following it.
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QRect cell = Widgets(*window).SG1->visualRect(Model().CellIndex(kMark, 1));
  // As the platform delivers it: a click, then the second press as a double click.
  QTest::mouseClick(Widgets(*window).SG1->viewport(), Qt::LeftButton, {}, cell.center());
  // The plain click must leave the mark alone: row 1 was unmarked, so a toggle on both events
  // would end with no mark.
  QTest::mouseDClick(Widgets(*window).SG1->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_TRUE(Marked(1));
  // A row counts as filled with either a name or a text, and blanks are enough: rows 1, 2 and 3.
  EXPECT_EQ(Widgets(*window).Panel2->text(), "Linhas preenchidas: 3   Marcadas: 1");
}

TEST_F(ListWindowTest, TudoNadaMarksAndUnmarksOnlyRowsWithAFileName) {
  Fill(1, u"a", u"texto");
  Set(kName, 2, u"so nome");
  Set(kText, 4, u"so texto");
  Set(kName, 5, u"e");
  // The mark goes on while the row still has its name, as a double click on a row without one does
  // nothing.
  window->SG1DblClickCell(5, kMark);
  Set(kName, 5, u"");  // a mark left on a row that lost its name

  Widgets(*window).chk->click();
  EXPECT_TRUE(Marked(1));
  EXPECT_TRUE(Marked(2));
  EXPECT_FALSE(Marked(4));
  // The filled rows are 1, 2 and 4; the marked ones are 1, 2 and 5. Row 5 is empty now, yet its
  // old mark still counts.
  EXPECT_EQ(Widgets(*window).Panel2->text(), "Linhas preenchidas: 3   Marcadas: 3");
  Widgets(*window).chk->click();
  EXPECT_FALSE(Marked(1));
  EXPECT_FALSE(Marked(2));
  EXPECT_TRUE(Marked(5));

  // The program clears a ticked box at the end of an import; its unticking step runs.
  Widgets(*window).chk->click();
  // Even a cancelled import runs its closing step, which unticks the box.
  dialogs.openAnswers = {std::nullopt};
  Widgets(*window).btImport->click();
  EXPECT_FALSE(Widgets(*window).chk->isChecked());
  EXPECT_FALSE(Marked(1));
  EXPECT_FALSE(Marked(2));
  EXPECT_TRUE(Marked(5));
}

TEST_F(ListWindowTest, ApagarTudoEmptiesTheDataCellsOnly) {
  Fill(1, u"a", u"b");
  // The last row gets two lines, so its height also has to fall back to that of a plain row.
  Fill(9999, u"ultimo", u"linha\r\nnova");
  window->SG1DblClickCell(1, kMark);
  // The tick and the import mode are choices, not data: both are moved from their defaults here
  // and must outlast the clearing, though the marks go.
  Widgets(*window).chk->setChecked(true);
  Widgets(*window).rImp->SetItemIndex(1);
  Widgets(*window).bLimpar->click();
  const QAbstractItemModel& model = Model();
  for (int row : {1, 9999}) {
    for (int col : {kMark, kName, kText}) EXPECT_TRUE(Cell(col, row).empty());
    EXPECT_EQ(model.headerData(row - 1, Qt::Vertical).toInt(), row);
  }
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "FICHEIRO");
  EXPECT_EQ(Widgets(*window).SG1->rowHeight(9998), kRowHeight);
  EXPECT_TRUE(Widgets(*window).chk->isChecked());
  EXPECT_EQ(Widgets(*window).rImp->ItemIndex(), 1);
  EXPECT_EQ(Widgets(*window).Panel2->text(), "Linhas preenchidas: 0   Marcadas: 0");
}

TEST_F(ListWindowTest, InicioGoesToTheFirstIncludeCellAndScrollsToTheTop) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QModelIndex far = Model().CellIndex(kText, 5000);
  Widgets(*window).SG1->setCurrentIndex(far);
  Widgets(*window).SG1->scrollTo(far);
  // Makes sure the view really scrolled; otherwise the zero at the end would prove nothing.
  ASSERT_GT(Widgets(*window).SG1->verticalScrollBar()->value(), 0);
  Widgets(*window).bInicio->click();
  EXPECT_EQ(Widgets(*window).SG1->currentIndex(), Model().CellIndex(kMark, 1));
  EXPECT_EQ(Widgets(*window).SG1->verticalScrollBar()->value(), 0);
  EXPECT_EQ(Widgets(*window).SG1->horizontalScrollBar()->value(), 0);
}

TEST_F(ListWindowTest, CtrlEnterInATextoCellMakesTwoLinesAndTheRowGrows) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTableView& grid = *Widgets(*window).SG1;
  grid.setFocus();
  grid.setCurrentIndex(Model().CellIndex(kText, 4));
  QTest::keyClick(&grid, Qt::Key_F2);
  // F2 opens the cell's editor, which takes the focus. Had none opened, the focus would still be
  // on the grid and the keys below would miss their target.
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, &grid);
  QTest::keyClicks(editor, "linha um");
  // With Ctrl held, Return adds a line; without it, Return stores the text and closes the editor.
  // The line break reaches the cell as CR LF.
  QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(editor, "linha dois");
  EXPECT_GT(grid.rowHeight(3), kRowHeight);  // grows while typing
  QTest::keyClick(editor, Qt::Key_Return);

  EXPECT_EQ(Cell(kText, 4), u"linha um\r\nlinha dois");
  EXPECT_EQ(QApplication::focusWidget(), &grid);  // the editor has closed
  const int twoLines = grid.rowHeight(3);
  EXPECT_EQ(twoLines, window->RowHeights().HeightFor(2));
  EXPECT_EQ(twoLines, RowHeightForLines(grid, 2));
  // RowHeightForLines never gives less than a plain row, so equality with it alone would not prove
  // that the row grew.
  EXPECT_GT(twoLines, kRowHeight);
  // View row 3 is grid row 4; the rows on either side must keep their height.
  EXPECT_EQ(grid.rowHeight(2), kRowHeight);
  EXPECT_EQ(grid.rowHeight(4), kRowHeight);

  // Editing the text back to one line shrinks the row again.
  QTest::keyClick(&grid, Qt::Key_F2);
  editor = QApplication::focusWidget();
  // Selects the whole text, so that what is typed replaces both lines.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, "so uma");
  QTest::keyClick(editor, Qt::Key_Enter);
  EXPECT_EQ(Cell(kText, 4), u"so uma");
  EXPECT_EQ(grid.rowHeight(3), kRowHeight);
}

}  // namespace
