// A batch run whose files stop being writable part-way: the output folder removed between two
// rows, the disk filling up. The run ends at that row with the error box, the window goes on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/batch_hand_over.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/radio_group.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

struct BatchRunFaultTest : testing::Test {
  FakeDialogs dialogs;
  batch::TBatchHandOver handOver;
  ui::TForm1 form{dialogs, handOver};
  QTemporaryDir scratch;
  QString output = scratch.filePath("saida");

  void SetUp() override {
    form.show();
    Widgets(form).rbSel->Item(1)->click();  // "Vários códigos"
    ASSERT_TRUE(QDir().mkdir(output));
    dialogs.folderAnswers.push_back(output);
    Widgets(form).bPasta->click();
    // What "Fechar" leaves for five marked rows.
    const std::u16string names[] = {u"a", u"b", u"c", u"d", u"e"};
    const std::u16string texts[] = {u"primeiro", u"segundo", u"terceiro", u"quarto", u"quinto"};
    for (std::size_t i = 0; i < handOver.BatchFileNames.size(); ++i) {
      handOver.BatchFileNames[i] = i < 5 ? names[i] : u"";
      handOver.BatchTexts[i] = i < 5 ? texts[i] : u"";
    }
    Widgets(form).bGerar->setEnabled(true);
  }

  std::filesystem::path File(const char* name) const {
    return (std::filesystem::path(output.toStdString()) / name);
  }

  // The window answers input after the run: a key typed into the text box moves the counter.
  void ExpectTheWindowAnswers() {
    const QString before = Widgets(form).sTC->text();
    Widgets(form).Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(Widgets(form).Memo1, Qt::Key_X);
    EXPECT_NE(Widgets(form).sTC->text(), before);
  }
};

TEST_F(BatchRunFaultTest, TheFolderRemovedBeforeTheThirdRowEndsTheRunThere) {
  std::vector<bool> writtenBeforeRemoval;
  // Each row's text goes into the text box before its file is written: the third one is the
  // moment to take the folder away.
  QObject::connect(Widgets(form).Memo1, &ui::TWindowsMemo::Changed, &form, [&] {
    if (Widgets(form).Memo1->Text() != u"terceiro") return;
    writtenBeforeRemoval = {std::filesystem::exists(File("a.jpg")),
                            std::filesystem::exists(File("b.jpg"))};
    std::filesystem::remove_all(output.toStdString());
  });
  Widgets(form).bGerar->click();

  EXPECT_EQ(writtenBeforeRemoval, (std::vector<bool>{true, true}));
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0],
            "Cannot create file \"" + output + "/c.jpg\". " + std::strerror(ENOENT) + ".");
  EXPECT_TRUE(dialogs.messages.empty());  // no summary after a failed row
  EXPECT_EQ(Widgets(form).Memo1->Text(),
            u"digita aqui o texto para o código\r\n");          // as before the run
  EXPECT_FALSE(std::filesystem::exists(output.toStdString()));  // nothing made it again
  ExpectTheWindowAnswers();
}

TEST_F(BatchRunFaultTest, ADiskThatFillsUpEndsTheRunWithNoFileAndARerunWritesEverything) {
  {
    const test_support::TFileSizeLimit limit(4096);
    Widgets(form).bGerar->click();
  }
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0],
            "Cannot write file \"" + output + "/a.jpg\". " + std::strerror(EFBIG) + ".");
  EXPECT_TRUE(std::filesystem::is_empty(output.toStdString()));
  EXPECT_TRUE(dialogs.messages.empty());
  ExpectTheWindowAnswers();

  Widgets(form).bGerar->click();  // room again
  EXPECT_EQ(dialogs.errors.size(), 1u);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Foram gerados 5 códigos na pasta:  "));
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) {
    EXPECT_GT(std::filesystem::file_size(File(name)), 4096u) << name;
  }
}

// A FIFO planted where a picture goes ends the run at its row with a clear error at once (the
// window never waits for a reader and never counts it); a planted link is replaced by the
// picture, and the file it pointed to outside the folder stays as it was.
TEST_F(BatchRunFaultTest, AFifoEndsTheRunAtItsRowAndALinkIsReplacedNotFollowed) {
  QTemporaryDir outside;
  const std::filesystem::path target = outside.filePath("alvo.jpg").toStdString();
  std::ofstream(target) << "de outro";
  std::filesystem::create_symlink(target, File("a.jpg"));
  ASSERT_EQ(::mkfifo(File("c.jpg").c_str(), 0644), 0);
  Widgets(form).bGerar->click();

  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0],
            "Cannot create file \"" + output + "/c.jpg\". Is a FIFO, not a regular file.");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(std::filesystem::is_fifo(File("c.jpg")));
  EXPECT_FALSE(std::filesystem::is_symlink(File("a.jpg")));
  EXPECT_TRUE(std::filesystem::is_regular_file(File("b.jpg")));
  EXPECT_EQ(test_support::ReadBytes(target.string()), "de outro");
  ExpectTheWindowAnswers();
}

}  // namespace
