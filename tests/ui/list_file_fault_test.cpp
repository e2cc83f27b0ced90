// The list window's files when the system refuses them: an import file that may not be read, one
// that is no regular file.

#include <sys/stat.h>

#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/unprivileged.h"
#include "tests/ui/list_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/error_guard.h"

namespace {

namespace fs = std::filesystem;

TEST_F(ListWindowTest, AnImportFileThatMayNotBeReadShowsWhyAndLeavesTheGrid) {
  Fill(1, u"fica", u"igual");
  const fs::path file = PathIn("fechado.txt");
  WriteBytes(file, "a;1\r\nb;2\r\n");
  fs::permissions(file, fs::perms::none);
  fs::permissions(file.parent_path(), fs::perms::others_exec, fs::perm_options::add);

  dialogs.openAnswers = {QPathIn("fechado.txt")};
  {
    const test_support::TUnprivileged user;
    if (!user.BitsApply()) GTEST_SKIP() << "cannot act as an ordinary user";
    Widgets(*window).btImport->click();
  }
  EXPECT_EQ(dialogs.errors, std::vector<QString>{QString(std::strerror(EACCES)) + "."});
  EXPECT_TRUE(dialogs.messages.empty());  // no count message after a failed read
  EXPECT_EQ(Cell(kName, 1), u"fica");
  EXPECT_EQ(Cell(kText, 1), u"igual");
  EXPECT_TRUE(Cell(kName, 2).empty());
}

// A device or a FIFO picked or dropped is refused at once, by name, before anything is read: a
// FIFO without a writer would keep the window waiting in its opening for ever.
TEST_F(ListWindowTest, AnImportFileThatIsNoRegularFileIsRefusedAtOnceByName) {
  Fill(1, u"fica", u"igual");
  ASSERT_EQ(::mkfifo(PathIn("lista.txt").c_str(), 0600), 0);
  const struct {
    const char* Name;
    QString Path;
    bool Dropped;
    QString Reason;
  } cases[] = {
      // First, so that a window that still opens anything fails here instead of waiting below.
      {"a device picked", QStringLiteral("/dev/null"), false, "Is a device, not a regular file"},
      {"a FIFO picked", QPathIn("lista.txt"), false, "Is a FIFO, not a regular file"},
      {"a FIFO dropped", QPathIn("lista.txt"), true, "Is a FIFO, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    dialogs.errors.clear();
    dialogs.messages.clear();
    if (c.Dropped) {
      // As the grid's drop runs it.
      ui::Guarded(dialogs, window.get(), [&] { window->SG1DropFile(c.Path); });
    } else {
      dialogs.openAnswers = {c.Path};
      Widgets(*window).btImport->click();
    }
    ASSERT_EQ(dialogs.errors,
              std::vector<QString>{"Cannot read file \"" + c.Path + "\". " + c.Reason + "."});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Cell(kName, 1), u"fica");
    EXPECT_EQ(Cell(kText, 1), u"igual");
  }
}

// A big file is read with a progress box after every mebibyte; cancelled, the import stops there
// and changes nothing, not even with a message.
TEST_F(ListWindowTest, ABigImportShowsItsProgressAndACancelChangesNothing) {
  Fill(1, u"fica", u"igual");
  std::string big;
  while (big.size() < (2u << 20) + 100) big += "nome;texto\r\n";
  WriteBytes(PathIn("grande.txt"), big);
  const auto size = static_cast<qint64>(big.size());
  dialogs.cancelAtStep = 2;
  dialogs.openAnswers = {QPathIn("grande.txt")};
  Widgets(*window).btImport->click();
  EXPECT_EQ(dialogs.progressTexts, std::vector<QString>{QStringLiteral("A importar o ficheiro…")});
  EXPECT_EQ(dialogs.progressSteps,
            (std::vector<std::pair<qint64, qint64>>{{1 << 20, size}, {2 << 20, size}}));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(Cell(kName, 1), u"fica");
  EXPECT_TRUE(Cell(kName, 2).empty());

  dialogs.cancelAtStep = 0;
  dialogs.progressSteps.clear();
  dialogs.openAnswers = {QPathIn("grande.txt")};
  Widgets(*window).btImport->click();
  ASSERT_EQ(dialogs.progressSteps.size(), 3u);
  EXPECT_EQ(dialogs.progressSteps.back(), std::make_pair(size, size));
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(Cell(kName, 1), u"nome");
}

}  // namespace
