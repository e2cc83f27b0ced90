/*
 * Drives the list window's import, export, drop and saved list through its own controls, with
 * scripted answers in place of the file dialogs and real files in a temporary folder. A test fills
 * grid rows and queues the dialog's answer, acts, and then compares the recorded messages and
 * errors, the cells and the bytes written. Messages and errors pile up in the fake dialogs, so a
 * test with several imports clears them or looks at the last one. The closing test puts up real
 * message and progress boxes and needs timers to answer them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cstdlib>

#include "tests/ui/list_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/qt_dialogs.h"
#include "ui/common/radio_group.h"

namespace {

constexpr char kNothingImported[] =
    "O ficheiro indicado está vazio ou no formato incorreto.\r\nNenhum código importado.";

// Numbers the lines from 1, so Lines(2, "f") gives "f1;texto 1\r\nf2;texto 2\r\n". A count of 0
// gives an empty string, which the cases of the import test take as a cancelled dialog.
std::string Lines(int count, const char* prefix) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    bytes += std::string(prefix) + std::to_string(i) + ";texto " + std::to_string(i) + "\r\n";
  }
  return bytes;
}

TEST_F(ListWindowTest, ImportShowsHowManyRowsCameInAndClearsTheEarlierRows) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: the dialog is cancelled
    const char* message;
    int rows;
    std::u16string lastRowText;  // the text of the last row written
  };
  // Lines without the separator, with a blank name or a blank text are skipped and not counted.
  const std::string skipped = "sem separador\r\n  ;texto\r\nnome;   \r\n\r\n";
  // The unusable lines come first in one file and last in another, and must neither take a row nor
  // raise the count: twelve.csv has 12 good lines and 4 others and reports 12. In one.txt the name
  // ends at the first semicolon; the later ones belong to the text.
  const Case cases[] = {
      {"one.txt", skipped + "um;texto; com ; separadores\r\n", "Foi importado UM código.", 1,
       u"texto; com ; separadores"},
      {"twelve.csv", Lines(12, "f") + skipped, "Foram importados 12 códigos.", 12, u"texto 12"},
      {"none.txt", skipped, kNothingImported, 0, u""},
      {"cancelled", "", kNothingImported, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    Fill(1, u"antes", u"linha antiga");
    // Row 20 lies below the longest import, which writes rows 1 to 12, so it is empty afterwards
    // only if the earlier rows were cleared and not just written over.
    Fill(20, u"antes", u"linha antiga");
    if (c.bytes.empty()) {
      dialogs.openAnswers = {std::nullopt};
    } else {
      WriteBytes(PathIn(c.name), c.bytes);
      dialogs.openAnswers = {QPathIn(c.name)};
    }
    Widgets(*window).btImport->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], QString::fromUtf8(c.message));
    EXPECT_TRUE(dialogs.errors.empty());
    if (c.bytes.empty()) {
      EXPECT_EQ(Cell(kName, 20), u"antes");  // nothing read, nothing changed
      continue;
    }
    // none.txt gets here too: a file that was read clears the grid even when it yields no row.
    EXPECT_TRUE(Cell(kName, 20).empty());
    EXPECT_EQ(Model().Rows().FilledRowCount(), static_cast<std::size_t>(c.rows));
    if (c.rows > 0) {
      EXPECT_EQ(Cell(kText, c.rows), c.lastRowText);
    }
  }

  const ui::TFileDialogOptions& asked = dialogs.openAsked.at(0);
  EXPECT_EQ(asked.Title, "Seleciona o ficheiro");
  EXPECT_EQ(asked.Filter,
            "Ficheiro Texto (ANSI/UTF) (*.TXT *.CSV *.txt *.csv);;"
            "Folha de cálculo (*.csv *.tsv *.tab *.txt)");
  EXPECT_EQ(asked.DefaultSuffix, "TXT");
}

TEST_F(ListWindowTest, ImportOfAMissingFileOrOfAFolderLeavesTheGrid) {
  Fill(1, u"fica", u"igual");
  // Ticking the box marks row 1. Both parts below tell from the tick and the mark whether the
  // import went on to its closing step, which unticks the box.
  Widgets(*window).chk->setChecked(true);

  dialogs.openAnswers = {QPathIn("nao existe.txt")};
  Widgets(*window).btImport->click();
  // A missing file is no error here: the import runs to its end with the ordinary message, so the
  // rows stay but the tick and the mark are gone.
  EXPECT_EQ(dialogs.messages, std::vector<QString>{QString::fromUtf8(kNothingImported)});
  EXPECT_EQ(Cell(kName, 1), u"fica");
  EXPECT_FALSE(Widgets(*window).chk->isChecked());
  EXPECT_FALSE(Marked(1));

  // A folder picked as the file: the platform's message, and the import stops there.
  dialogs.messages.clear();
  Widgets(*window).chk->setChecked(true);
  dialogs.openAnswers = {folder.path()};
  Widgets(*window).btImport->click();
  EXPECT_EQ(dialogs.errors, std::vector<QString>{"Is a directory."});
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Cell(kName, 1), u"fica");
  EXPECT_EQ(Cell(kText, 1), u"igual");
  EXPECT_TRUE(Widgets(*window).chk->isChecked());
  EXPECT_TRUE(Marked(1));
}

TEST_F(ListWindowTest, AdicionarAppendsAfterTheLastFilledRowWithTheChosenSeparator) {
  // Row 4 stays empty as a gap. Appending starts after row 5, the last filled one, so the two
  // lines land in rows 6 and 7 and the footer counts 4 + 2 = 6.
  for (int row : {1, 2, 3, 5}) Fill(row, u"n", u"t");
  WriteBytes(PathIn("tab.txt"), "x\ty;z\r\nw\tv\r\n");
  Widgets(*window).rImp->Item(1)->click();
  Widgets(*window).rgE->Item(2)->click();
  EXPECT_EQ(window->ImportSeparator(), u'\t');
  dialogs.openAnswers = {QPathIn("tab.txt")};
  Widgets(*window).btImport->click();
  EXPECT_EQ(dialogs.messages.back(), "Foram importados 2 códigos.");
  EXPECT_TRUE(Cell(kName, 4).empty());
  EXPECT_EQ(Cell(kName, 5), u"n");
  EXPECT_EQ(Cell(kName, 6), u"x");
  EXPECT_EQ(Cell(kText, 6), u"y;z");
  EXPECT_EQ(Cell(kName, 7), u"w");
  EXPECT_EQ(Widgets(*window).Panel2->text(), "Linhas preenchidas: 6   Marcadas: 0");
}

TEST_F(ListWindowTest, ExportUsesTheChosenSeparatorWhileTheSavedListKeepsTheSemicolon) {
  Fill(1, u"a", u"b");
  Set(kName, 2, u"so nome");
  Widgets(*window).rgS->Item(2)->click();
  EXPECT_EQ(window->ExportSeparator(), u'\t');
  // The answers are used up in order, one for each click on the export button.
  dialogs.saveAnswers = {std::nullopt, QString(), QPathIn("lista.txt")};
  Widgets(*window).bExportar->click();  // cancelled
  Widgets(*window).bExportar->click();  // an empty name
  EXPECT_FALSE(std::filesystem::exists(PathIn("lista.txt")));
  Widgets(*window).bExportar->click();
  EXPECT_EQ(ReadBytes(PathIn("lista.txt")), "a\tb\r\n");
  EXPECT_TRUE(dialogs.messages.empty());
  const ui::TFileDialogOptions& asked = dialogs.saveAsked.at(0);
  EXPECT_EQ(asked.Title, "Seleciona o ficheiro");
  EXPECT_EQ(asked.Filter,
            "Ficheiro TXT (*.TXT *.txt);;Ficheiro CSV (*.CSV *.csv);;"
            "Folha de cálculo, como CSV (*.csv)");
  EXPECT_EQ(asked.DefaultSuffix, "TXT");

  // Closing with this button writes the saved list, which keeps the semicolon and leaves out row
  // 2, as the export did, because it has no text.
  Widgets(*window).btSair->click();
  EXPECT_EQ(ReadBytes(list::ListFilePath()), "a;b\r\n");
  EXPECT_EQ(window->ExportSeparator(), u'\t');
  EXPECT_EQ(Widgets(*window).rgS->ItemIndex(), 2);
}

TEST_F(ListWindowTest, ExportToAFolderShowsThePlatformMessage) {
  Fill(1, u"a", u"b");
  dialogs.saveAnswers = {folder.path()};
  Widgets(*window).bExportar->click();
  EXPECT_EQ(dialogs.errors, std::vector<QString>{"Is a directory."});
}

TEST_F(ListWindowTest, TheSavedListComesBackInANewWindowClosedUpAndUnmarked) {
  // The gaps close up on the way through the file: rows 3 and 7 come back as 1 and 2, and row 9,
  // having no text, is not kept.
  Fill(3, u"tres", u"texto com ç");
  Fill(7, u"sete", u"duas\r\nlinhas");
  Set(kName, 9, u"sem texto");
  Widgets(*window).chk->setChecked(true);
  Widgets(*window).btSair->click();

  window.reset();
  window = MakeWindow();
  EXPECT_EQ(Cell(kName, 1), u"tres");
  EXPECT_EQ(Cell(kText, 1), u"texto com ç");
  EXPECT_EQ(Cell(kName, 2), u"sete");
  EXPECT_EQ(Cell(kText, 2), u"duas\r\nlinhas");
  // View rows count from 0, so rowHeight(1) is grid row 2, the one with two lines. Its height is
  // compared with the window's own figure and with one worked out separately from the font.
  EXPECT_EQ(Widgets(*window).SG1->rowHeight(1), window->RowHeights().HeightFor(2));
  EXPECT_EQ(Widgets(*window).SG1->rowHeight(1), RowHeightForLines(*Widgets(*window).SG1, 2));
  EXPECT_EQ(Model().Rows().FilledRowCount(), 2u);
  EXPECT_EQ(Model().Rows().MarkedRowCount(), 0u);
  EXPECT_FALSE(Widgets(*window).chk->isChecked());
  EXPECT_EQ(Widgets(*window).Panel2->text(), "Linhas preenchidas: 2   Marcadas: 0");
  EXPECT_TRUE(dialogs.errors.empty());
}

// XDG_DATA_HOME pointing at a file for one window's creation.
class DataFolderIsAFile {
 public:
  // The old value is read before the variable is changed, so the variable must already be set. The
  // file has to exist as well: creating a folder beneath a regular file fails with "Not a
  // directory".
  explicit DataFolderIsAFile(const std::string& file) : FOld(std::getenv("XDG_DATA_HOME")) {
    WriteBytes(file, "x");
    setenv("XDG_DATA_HOME", file.c_str(), 1);
  }
  ~DataFolderIsAFile() { setenv("XDG_DATA_HOME", FOld.c_str(), 1); }

 private:
  std::string FOld;
};

TEST_F(ListWindowTest, AListFolderThatCannotBeCreatedStillGivesAUsableWindow) {
  std::unique_ptr<ui::TfrmLista> broken;
  {
    // The redirection ends with this block. The save at the end of the test still fails, so the
    // window keeps to the folder it was created with.
    DataFolderIsAFile redirect(PathIn("ficheiro").string());
    broken = MakeWindow();
  }
  EXPECT_EQ(dialogs.errors, std::vector<QString>{"Not a directory."});
  window = std::move(broken);
  Fill(1, u"a", u"b");
  window->SG1DblClickCell(1, kMark);
  // Disabled first, so that finding it enabled afterwards proves the rows were handed over
  // although the save failed.
  bGerar.setEnabled(false);
  Widgets(*window).btSair->click();  // handed over and closed, then the save fails
  EXPECT_TRUE(bGerar.isEnabled());
  EXPECT_TRUE(window->isHidden());
  ASSERT_EQ(dialogs.errors.size(), 2u);
  EXPECT_EQ(dialogs.errors[1], "Not a directory.");
}

TEST_F(ListWindowTest, ASavedListThatCannotBeReadIsReportedAndTheWindowIsStillMade) {
  std::filesystem::create_directory(list::ListFilePath());
  window = MakeWindow();
  std::filesystem::remove(list::ListFilePath());
  EXPECT_EQ(dialogs.errors, std::vector<QString>{"Is a directory."});
  Fill(1, u"a", u"b");
  EXPECT_EQ(Widgets(*window).Panel2->text(), "Linhas preenchidas: 1   Marcadas: 0");
}

}  // namespace

namespace {

// Sends a drag over the grid and, when it is taken, the drop; whether the drag was taken.

TEST_F(ListWindowTest, AListFileDroppedOnTheGridIsImportedWithTheChosenSeparatorAndMode) {
  // Split at the comma, the first line gives "x" and "y;z"; at the default semicolon it would give
  // "x,y" and "z". The cells therefore show which separator the drop used.
  WriteBytes(PathIn("comma.txt"), "x,y;z\r\nw,v\r\n");
  WriteBytes(PathIn("other.txt"), "a;b\r\n");
  Widgets(*window).rgE->Item(1)->click();  // comma
  Fill(1, u"antes", u"linha antiga");

  // Nothing but one local file is taken: no import, no message.
  EXPECT_FALSE(DropOnGrid(*window, {}));
  EXPECT_FALSE(DropOnGrid(*window, {QUrl::fromLocalFile(QPathIn("comma.txt")),
                                    QUrl::fromLocalFile(QPathIn("other.txt"))}));
  EXPECT_FALSE(DropOnGrid(*window, {QUrl(QStringLiteral("https://example.org/list.txt"))}));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Cell(kName, 1), u"antes");

  // "Limpar" (the default) replaces the rows, as "Importar ficheiro" does.
  EXPECT_TRUE(DropOnGrid(*window, {QUrl::fromLocalFile(QPathIn("comma.txt"))}));
  EXPECT_EQ(dialogs.messages.back(), "Foram importados 2 códigos.");
  EXPECT_EQ(Cell(kName, 1), u"x");
  EXPECT_EQ(Cell(kText, 1), u"y;z");
  EXPECT_EQ(Cell(kName, 2), u"w");

  // "Adicionar" appends after the last filled row.
  Widgets(*window).rImp->Item(1)->click();
  EXPECT_TRUE(DropOnGrid(*window, {QUrl::fromLocalFile(QPathIn("comma.txt"))}));
  EXPECT_EQ(Cell(kName, 4), u"w");
  EXPECT_EQ(Widgets(*window).Panel2->text(), "Linhas preenchidas: 4   Marcadas: 0");

  // A file that cannot be read is told as the import tells it.
  EXPECT_TRUE(DropOnGrid(*window, {QUrl::fromLocalFile(QPathIn("missing.txt"))}));
  EXPECT_EQ(dialogs.messages.back(), QString::fromUtf8(kNothingImported));
  EXPECT_EQ(Cell(kName, 4), u"w");
  EXPECT_TRUE(dialogs.openAsked.empty());  // no dialog: the drop names the file
}

// The real progress box and message box over the scripted file dialog: what the user meets after
// an import.
struct RealBoxesDialogs : FakeDialogs {
  ui::TQtDialogs qt;
  std::unique_ptr<ui::TProgress> StartProgress(QWidget* parent, const QString& text) override {
    return qt.StartProgress(parent, text);
  }
  void ShowMessage(QWidget* parent, const QString& text) override {
    // Recorded before the real box goes up, since that call holds until the box is closed.
    FakeDialogs::ShowMessage(parent, text);
    qt.ShowMessage(parent, text);
  }
};

// A small list read at once: the progress box never comes up, not even after its delay over the
// result, which Enter closes.
TEST_F(ListWindowTest, AQuickImportEndsWithItsMessageAloneAndEnterClosesIt) {
  RealBoxesDialogs real;
  // Hides the fixture's window of the same name. Cell and Model would still look at that one, so
  // the result is read from this window directly.
  ui::TfrmLista window(real, handOver);
  window.show();
  WriteBytes(PathIn("tres.txt"), "a;um\r\nb;dois\r\nc;tres\r\n");
  real.openAnswers = {QPathIn("tres.txt")};
  bool progressShown = false, closedByEnter = false;
  // Past the progress box's delay of half a second, as the user would press Enter.
  QTimer::singleShot(1500, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<QProgressDialog*>(widget) != nullptr && widget->isVisible()) {
        progressShown = true;
      }
    }
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box->activateWindow();
      QTest::keyClick(box, Qt::Key_Return);
      closedByEnter = !box->isVisible();
    }
  });
  // Whatever went wrong, no box is left open for the watchdog.
  QTimer::singleShot(5000, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
        dialog->reject();
      }
    }
  });
  Widgets(window).btImport->click();
  EXPECT_EQ(real.messages, std::vector<QString>{"Foram importados 3 códigos."});
  EXPECT_FALSE(progressShown);
  EXPECT_TRUE(closedByEnter);
  EXPECT_EQ(window.Model().Rows().GetCellEx(kText, 3), u"tres");
}

}  // namespace
