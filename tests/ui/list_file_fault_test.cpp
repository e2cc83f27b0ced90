// The list window's files when the system refuses them: an import file that may not be read.

#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tests/support/unprivileged.h"
#include "tests/ui/list_window_fixture.h"
#include "tests/ui/window_widgets.h"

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

}  // namespace
