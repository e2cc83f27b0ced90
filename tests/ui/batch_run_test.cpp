/*
 * Runs marked rows through the real main window by clicking "Gerar", then checks the pictures on
 * disk, the message or error box, and the state the window is left in. A test queues the fake
 * dialogs' answers first, hands rows over and picks a folder; the click returns only when the run
 * has ended, so the checks can follow it directly. The base fixture's window, dialogs and folder
 * are shared by the helpers here. Pictures are judged by scanning them back, by which files exist,
 * or by comparing bytes with those the command line writes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/zbar_scan.h"
#include "tests/ui/batch_mode_fixture.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/window_widgets.h"
#include "text/utf8.h"
#include "ui/common/radio_group.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

struct BatchRunTest : BatchModeTest {
  // The answer is queued before the click because the picker is asked for while the click is being
  // handled.
  void PickFolder(const QString& path) {
    dialogs.folderAnswers.push_back(path);
    Widgets(form).bPasta->click();
  }
  std::string File(const char* name) const {
    return folder.filePath(QString::fromUtf8(name)).toStdString();
  }
};

using test_support::ReadBytes;

// What the user had typed before a run: two lines, 13 characters with the line break.
constexpr char16_t kTyped[] = u"meu\u00A0texto\r\nab";

// The texts a label is drawn with, in order, as the user sees them go by.
class TPaintedTexts : public QObject {
 public:
  // Holds the label by reference, so the label must outlive this object. Qt drops the filter by
  // itself when this object is destroyed.
  explicit TPaintedTexts(QLabel& label) : FLabel(label) { label.installEventFilter(this); }

  // The "i / N" of each drawing that shows a batch run's progress (a progress drawn again, as
  // when the run lets events through between rows, counts once).
  std::vector<QString> Progress() const {
    // Anchored at the start only, so whatever follows the "i / N" in the label is ignored, and
    // texts that begin otherwise are skipped.
    static const QRegularExpression progress(QStringLiteral("^\\d+ / \\d+"));
    std::vector<QString> shown;
    for (const QString& text : FTexts) {
      const QRegularExpressionMatch match = progress.match(text);
      // Compares with the last entry kept, not with all of them: drawings of "1 / 3", "1 / 3", "2
      // / 3" give two entries, while a progress that went backwards would still show up.
      if (match.hasMatch() && (shown.empty() || shown.back() != match.captured())) {
        shown.push_back(match.captured());
      }
    }
    return shown;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Reading the text at the paint event, not when it is set, means a progress that was set but
    // never drawn is not recorded. Returning false lets the label go on and draw itself.
    if (event->type() == QEvent::Paint) FTexts.push_back(FLabel.text());
    return false;
  }

 private:
  QLabel& FLabel;
  std::vector<QString> FTexts;
};

TEST_F(BatchRunTest, WritesOneFilePerRowShowingProgressThenPutsBackTheTextAndSaysWhere) {
  // The third row's name already ends in ".jpg"; the extension is added all the same, so its file
  // is "a.jpg.jpg".
  HandOver({{u"cliente1", u"Olá"}, {u"cliente2", u"linha um\r\nlinha dois"}, {u"a.jpg", u"três"}});
  PickFolder(folder.path());
  EXPECT_EQ(Widgets(form).Edit1->text(), folder.path());
  Widgets(form).Memo1->SetText(kTyped);
  // A window not yet exposed gets no paint events, and the progress list would stay empty.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const TPaintedTexts status(*Widgets(form).StatusPanel2);
  Widgets(form).bGerar->click();
  EXPECT_EQ(status.Progress(), (std::vector<QString>{"1 / 3", "2 / 3", "3 / 3"}));

  EXPECT_EQ(test_support::ZbarScan(File("cliente1.jpg")), "Olá");
  EXPECT_EQ(test_support::ZbarScan(File("cliente2.jpg")), "linha um\r\nlinha dois");
  EXPECT_EQ(test_support::ZbarScan(File("a.jpg.jpg")), "três");
  // Exactly three: a temporary picture left beside the finished ones would raise the count.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
  EXPECT_EQ(Widgets(form).Memo1->Text(), kTyped);
  // The counter is back on the typed text: 9 characters in the first line, 2 for the line break
  // and 2 for "ab" make 13.
  EXPECT_EQ(Widgets(form).sTC->text(), "13 / 2000");
  EXPECT_EQ(form.CurrentFileName(), u"a.jpg");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "Foram gerados 3 códigos na pasta:  \n\r" + folder.path() +
                                     "\nLidos de volta: 3 códigos.");
  EXPECT_TRUE(dialogs.errors.empty());
}

// A run starts by removing the temporary pictures that killed runs left in the folder; those of
// a process that still runs, and other programs' files, stay.
TEST_F(BatchRunTest, TheTemporaryPicturesOfKilledRunsAreRemovedWhenARunStarts) {
  // Gives a process number that belonged to a real process which has ended. The child leaves by
  // _exit so that it runs none of the exit handlers it inherited from the test program, and
  // waitpid reaps it, since an unreaped child still holds its number.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string gone = std::to_string(child), running = std::to_string(::getpid());
  // No row is named "zz", so its removal shows that the whole folder is searched and not just the
  // names of this run. That name also has a further number after the process number.
  const std::string left[] = {"a.jpg." + gone + ".tmp", "zz.jpg." + gone + ".3.tmp",
                              "b.jpg.jpg." + gone + ".tmp"};  // a row named "b.jpg"
  // Each of these misses one condition: the process still runs (it is this test), the name before
  // the number does not end in ".jpg", or the part before ".tmp" is not purely a number.
  const std::string kept[] = {"a.jpg." + running + ".tmp", "notas.txt." + gone + ".tmp",
                              "a.jpg.x" + gone + ".tmp"};
  for (const std::string& name : left) test_support::WriteBytes(File(name.c_str()), "parte");
  for (const std::string& name : kept) test_support::WriteBytes(File(name.c_str()), "parte");
  HandOver({{u"a", u"1"}});
  PickFolder(folder.path());
  Widgets(form).bGerar->click();
  EXPECT_EQ(test_support::ZbarScan(File("a.jpg")), "1");
  for (const std::string& name : left) EXPECT_FALSE(std::filesystem::exists(File(name.c_str())));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(File(name.c_str())));
}

// "Parar" and Escape stop a run after the row being written: the files written are whole, the
// summary counts them and the rows not run, and the typed text comes back. While the run lasts,
// only the stop can be used.
TEST_F(BatchRunTest, AStoppedRunKeepsWholeFilesAndCountsTheRowsNotRun) {
  // Each stop takes the widgets when it is called, so one loop body can drive both ways of
  // stopping.
  const std::function<void(TForm1Widgets)> stops[] = {
      [](TForm1Widgets widgets) { widgets.bParar->click(); },
      [](TForm1Widgets widgets) { QTest::keyClick(widgets.Memo1, Qt::Key_Escape); },
  };
  // Qt shortcuts fire only in an active window, so the Escape round must not depend on which
  // window has the focus.
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  HandOver({{u"r1", u"um"}, {u"r2", u"dois"}, {u"r3", u"três"}, {u"r4", u"quatro"}});
  PickFolder(folder.path());
  for (const auto& stop : stops) {
    // The second round needs a folder without the first round's picture, or an old "r1.jpg" could
    // pass for a new one. Removing a file that is not there is no error.
    for (const char* name : {"r1.jpg", "r2.jpg"}) std::filesystem::remove(File(name));
    dialogs.messages.clear();
    Widgets(form).Memo1->SetText(kTyped);
    // The lambda below writes to this local by reference, which holds because the timer fires
    // inside the click further down. If it never fired, the flag would stay false and the check
    // after the run would fail.
    bool lockedWhileRunning = false;
    // Runs at the run's first look at the event queue, after its first row.
    QTimer::singleShot(0, &form, [&] {
      const TForm1Widgets widgets = Widgets(form);
      lockedWhileRunning = widgets.bParar->isVisible() && !widgets.bGravar->isVisible() &&
                           !widgets.bGerar->isEnabled() && !widgets.bDados->isEnabled() &&
                           !widgets.bSair->isEnabled() && !widgets.rbSel->isEnabled() &&
                           !WidgetOf<QPushButton>(form, "bAssistente")->isEnabled() &&
                           widgets.Memo1->isReadOnly();
      stop(widgets);
    });
    Widgets(form).bGerar->click();

    EXPECT_TRUE(lockedWhileRunning);
    EXPECT_EQ(test_support::ZbarScan(File("r1.jpg")), "um");
    // The list must be "r1.jpg" alone: the stop came after row 1, so rows 2 to 4 wrote neither a
    // picture nor a leftover. That is also the 3 in the summary's count of rows not run.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("r1.jpg")});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              "Foram gerados 1 códigos na pasta:  \n\r" + folder.path() +
                  "\nParado: 3 linhas não foram executadas.\nLidos de volta: 1 código.");
    // From here the checks cover the way back to the idle window; the second round relies on it,
    // as it clicks "Gerar" again in the same window.
    EXPECT_EQ(Widgets(form).Memo1->Text(), kTyped);
    EXPECT_FALSE(Widgets(form).Memo1->isReadOnly());
    EXPECT_FALSE(Widgets(form).bParar->isVisible());
    EXPECT_TRUE(Widgets(form).bGravar->isVisible());
    EXPECT_TRUE(Widgets(form).bGerar->isEnabled());
    EXPECT_TRUE(Widgets(form).bSair->isEnabled());
  }
}

// The second row overwrites the first one's file, so two rows give one file written, one repeated
// name and one code read back.
TEST_F(BatchRunTest, TwoRowsWithOneNameLeaveTheLaterSymbolAndCountItOnce) {
  HandOver({{u"same", u"primeiro"}, {u"same", u"segundo"}});
  PickFolder(folder.path());
  Widgets(form).bGerar->click();
  EXPECT_EQ(test_support::ZbarScan(File("same.jpg")), "segundo");
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{"Foram gerados 1 códigos na pasta:  \n\r" + folder.path() +
                                 "\nNomes de ficheiro repetidos: 1 (ficou o código da última "
                                 "linha de cada nome).\nLidos de volta: 1 código."});
}

// The summary counts the files written and says, row by row, what wrote nothing: texts too long
// for a code (at most ten row numbers, then "…"), saves cancelled, names repeated. No file is
// ever written for a text too long, so no white picture exists.
TEST_F(BatchRunTest, TheSummaryCountsTheFilesAndNamesTheRowsThatWroteNothing) {
  // One byte per character in UTF-8, so 3000 bytes against the 2953 a symbol can hold.
  const std::u16string tooLong(3000, u'x');
  // Twelve rows too long, two more than the summary lists, and then a thirteenth that fits, which
  // shows that such rows do not end the run.
  std::vector<TRow> manyTooLong;
  for (int i = 0; i < 12; ++i)
    manyTooLong.push_back({u"n" + ui::ToU16(QString::number(i)), tooLong});
  manyTooLong.push_back({u"ok", u"cabe"});
  // Each case gives the rows, the save dialog's answers, and the summary and files expected. When
  // the saves went into more than one folder, the summary names none of them.
  const struct {
    const char* what;
    bool single;
    std::vector<TRow> rows;
    std::vector<std::optional<QString>> saveAnswers;  // single mode: %F is the folder
    QString summary;                                  // after "Foram gerados "; %F the folder
    QStringList files;
  } cases[] = {
      {"batch mode",
       false,
       {{u"a", u"um"},
        {u"longo", tooLong},
        {u"rep", u"antes"},
        {u"rep", u"depois"},
        {u"b", u"dois"}},
       {},
       "3 códigos na pasta:  \n\r%F\nTexto longo demais para um código, nada gravado (linhas 2)."
       "\nNomes de ficheiro repetidos: 1 (ficou o código da última linha de cada nome)."
       "\nLidos de volta: 3 códigos.",
       {"a.jpg", "b.jpg", "rep.jpg"}},
      {"single mode",
       true,
       {{u"a", u"um"}, {u"longo", tooLong}, {u"b", u"dois"}, {u"c", u"três"}, {u"d", u"quatro"}},
       {"%F/um.jpg", std::nullopt, "%F/um.jpg", "%F/quatro.jpg"},
       "2 códigos na pasta:  \n\r%F\nTexto longo demais para um código, nada gravado (linhas 2)."
       "\nGravação cancelada (linhas 3).\nNomes de ficheiro repetidos: 1 (ficou o código da "
       "última linha de cada nome).\nLidos de volta: 2 códigos.",
       {"quatro.jpg", "um.jpg"}},
      {"single mode into two folders",
       true,
       {{u"a", u"um"}, {u"b", u"dois"}, {u"c", u"três"}},
       {"%F/um.jpg", "%F/outra/dois.jpg", "%F/tres.jpg"},
       "3 códigos em várias pastas.\nLidos de volta: 3 códigos.",
       {"tres.jpg", "um.jpg"}},
      {"more than ten rows too long",
       false,
       manyTooLong,
       {},
       "1 códigos na pasta:  \n\r%F\nTexto longo demais para um código, nada gravado (linhas 1, "
       "2, 3, 4, 5, 6, 7, 8, 9, 10, …).\nLidos de volta: 1 código.",
       {"ok.jpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so the list of files at the end holds this case's files only.
    QTemporaryDir out;
    ASSERT_TRUE(QDir(out.path()).mkdir("outra"));  // a second folder single mode may save into
    dialogs.messages.clear();
    // An earlier case may have left the window in single mode, so each one starts again from
    // "Vários códigos".
    Widgets(form).rbSel->Item(1)->click();
    HandOver(c.rows);
    PickFolder(out.path());
    if (c.single) Widgets(form).rbSel->Item(0)->click();
    // A text too long is never asked about, so in "single mode" five rows use four answers: row 1
    // saves "um.jpg", row 2 is skipped, row 3 is cancelled, row 4 saves "um.jpg" again and row 5
    // "quatro.jpg". That makes 2 files and 1 repeated name.
    for (const std::optional<QString>& answer : c.saveAnswers) {
      dialogs.saveAnswers.push_back(answer ? QString(*answer).replace("%F", out.path()) : answer);
    }
    Widgets(form).bGerar->click();
    // An answer left in the queue would mean that fewer rows asked for a file than expected.
    EXPECT_TRUE(dialogs.saveAnswers.empty());
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(dialogs.messages, std::vector<QString>{"Foram gerados " +
                                                     QString(c.summary).replace("%F", out.path())});
    // QDir sorts by name, so the expected files must be in that order. Hidden files are listed
    // too, to catch leftovers; subfolders are not entered, which is why "dois.jpg", saved in
    // "outra", is missing from its case.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), c.files);
  }
}

TEST_F(BatchRunTest, WithoutAFolderOnlyAsksForOne) {
  HandOver({{u"x", u"y"}});
  Widgets(form).bGerar->click();
  EXPECT_EQ(dialogs.messages, std::vector<QString>{"Tens de indicar a pasta para os códigos."});
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// std::nullopt stands for a cancelled picker. Both the folder shown and the one the run would use
// must stay.
TEST_F(BatchRunTest, ACancelledPickerKeepsTheEarlierFolder) {
  PickFolder(folder.path());
  dialogs.folderAnswers.push_back(std::nullopt);
  Widgets(form).bPasta->click();
  EXPECT_EQ(Widgets(form).Edit1->text(), folder.path());
  EXPECT_EQ(form.OutputFolder(), ui::ToU16(folder.path()));
  EXPECT_TRUE(dialogs.messages.empty());
}

// Rows before the failing one keep their files and rows after it are not tried. The error box
// takes the place of the summary, and the typed text still comes back.
TEST_F(BatchRunTest, AFileThatCannotBeCreatedEndsTheRunAtItsRow) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("c.jpg"));  // a folder where the third file should go
  HandOver({{u"a", u"1"}, {u"b", u"2"}, {u"c", u"terceiro"}, {u"d", u"4"}, {u"e", u"5"}});
  PickFolder(folder.path());
  Widgets(form).Memo1->SetText(kTyped);
  Widgets(form).bGerar->click();
  EXPECT_TRUE(std::filesystem::exists(File("a.jpg")));
  EXPECT_TRUE(std::filesystem::exists(File("b.jpg")));
  EXPECT_FALSE(std::filesystem::exists(File("d.jpg")));
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0],
            "Cannot create file \"" + folder.filePath("c.jpg") + "\". Is a directory.");
  EXPECT_EQ(Widgets(form).Memo1->Text(), kTyped);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(BatchRunTest, NamesThatWouldLeaveTheFolderAreRefused) {
  QTemporaryDir outside;
  const QString escape = "../" + QDir(outside.path()).dirName() + "/fora";
  // The length 5 is needed for the last name: built from the literal alone, the string would stop
  // at the NUL and become "nul", which breaks neither rule.
  for (const std::u16string& name :
       {ui::ToU16(escape), std::u16string(u"sub/x"), std::u16string(u"nul\0x", 5)}) {
    dialogs.errors.clear();
    HandOver({{name, u"texto"}});
    PickFolder(folder.path());
    Widgets(form).bGerar->click();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].startsWith("Cannot create file \""));
    EXPECT_TRUE(dialogs.errors[0].contains("may not contain \"/\" or a NUL character"));
  }
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

TEST_F(BatchRunTest, LongTextsGoInWholeAndEveryCharacterAsItStands) {
  PickFolder(folder.path());
  // 2100 characters is more than the 2000 the window's counter shows as its limit, so a text cut
  // at that limit would fail the scan.
  HandOver({{u"longo", std::u16string(2100, u'9')}});
  Widgets(form).bGerar->click();
  EXPECT_EQ(form.Image1().Width, 1000);
  EXPECT_EQ(test_support::ZbarScan(File("longo.jpg")), std::string(2100, '9'));

  // Exactly the 2953 bytes a symbol holds, two-byte letters among them.
  std::u16string full;
  // 400 times 6 is 2400 bytes, and the 553 single-byte letters that follow bring it to 2953.
  for (int i = 0; i < 400; ++i) full += u"ação";  // 6 bytes each
  full.append(553, u'z');
  ASSERT_EQ(text::Utf8Length(full), 2953u);
  HandOver({{u"cheio", full}});
  Widgets(form).bGerar->click();
  EXPECT_EQ(test_support::ZbarScan(File("cheio.jpg")), text::EncodeUtf8(full));

  // Mixes letters of two and three UTF-8 bytes with an emoji, which is a surrogate pair in UTF-16
  // and four bytes in UTF-8.
  const std::u16string beyondAnsi = u"αβγ ação Łódź Ωmega 東京 😀";
  HandOver({{u"grego", beyondAnsi}});
  Widgets(form).bGerar->click();
  EXPECT_EQ(test_support::ZbarScan(File("grego.jpg")), text::EncodeUtf8(beyondAnsi));
}

// In single mode the handed-over names do not decide the files: row 1 goes where the dialog says,
// and the cancelled row 2 writes nothing, not even "b.jpg".
TEST_F(BatchRunTest, BackInSingleModeEveryRowAsksForItsFile) {
  HandOver({{u"a", u"1"}, {u"b", u"2"}});
  PickFolder(folder.path());
  Widgets(form).rbSel->Item(0)->click();
  dialogs.saveAnswers = {QString(folder.filePath("escolhido.jpg")), std::nullopt};
  Widgets(form).bGerar->click();
  EXPECT_EQ(dialogs.saveAsked.size(), 2u);
  EXPECT_EQ(test_support::ZbarScan(File("escolhido.jpg")), "1");
  EXPECT_FALSE(std::filesystem::exists(File("b.jpg")));
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{"Foram gerados 1 códigos na pasta:  \n\r" + folder.path() +
                                 "\nGravação cancelada (linhas 2).\nLidos de volta: 1 código."});
}

TEST_F(BatchRunTest, TheCommandLineWritesTheSameBytesAsTheWindow) {
  HandOver({{u"um", u"Olá mundo"},
            {u"dois", std::u16string(1200, u'x') + u"€"},
            {u"tres", u"sem\u00A0quebra"}});
  PickFolder(folder.path());
  Widgets(form).bGerar->click();

  QTemporaryDir cliFolder;
  const std::string list = cliFolder.filePath("list.txt").toStdString();
  // The list is in Windows-1252, where \xE1 is "á", \x80 is "€" and \xA0 the no-break space,
  // matching the rows handed over above. The unnamed stream closes at the end of the statement, so
  // the file is complete before the command reads it.
  std::ofstream(list, std::ios::binary)
      << "um;Ol\xE1 mundo\r\ndois;" << std::string(1200, 'x') << "\x80\r\ntres;sem\xA0quebra\r\n";
  const std::string out = cliFolder.filePath("out").toStdString();
  std::filesystem::create_directory(out);
  const std::string command = std::string(SELVAR_BINARY_DIR) + "/cli/selvarqr batch '" + list +
                              "' -o '" + out + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"um.jpg", "dois.jpg", "tres.jpg"}) {
    SCOPED_TRACE(name);
    // Equal bytes ask for more than equal text: the symbol, its size and the JPEG encoding must
    // all agree.
    EXPECT_EQ(ReadBytes(out + "/" + name), ReadBytes(File(name)));
  }

  // Characters beyond Windows-1252, from a UTF-8 list: the same symbol on both sides too.
  HandOver({{u"tres", u"Łódź Ωmega 東京 😀"}});
  Widgets(form).bGerar->click();
  // Rewrites the same list, so the same command serves again. The leading \xEF\xBB\xBF is the
  // UTF-8 byte order mark. The literal is split before the "d" because "d" is a hex digit and
  // would otherwise be read as part of \xB3.
  std::ofstream(list, std::ios::binary)
      << "\xEF\xBB\xBFtres;\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xCE\xA9mega \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80\r\n";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadBytes(out + "/tres.jpg"), ReadBytes(File("tres.jpg")));
}

}  // namespace
