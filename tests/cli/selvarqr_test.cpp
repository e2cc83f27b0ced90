#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"

namespace {

using test_support::TRun;
using test_support::TScratchFolder;

// The program's own options and a command it does not know, whose name may hold an escape.
TEST(SelvarqrTest, VersionUsageAndUnknownCommands) {
  TScratchFolder scratch;
  const struct {
    const char* arguments;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"--version", 0, "selvarqr " SELVAR_VERSION "\n", ""},
      {"\"$(printf 'x\\033[2J')\"", 2, "",
       "selvarqr: unknown command 'x\\x1b[2J' (see 'selvarqr --help')\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const TRun run = test_support::Selvarqr(c.arguments, scratch);
    EXPECT_EQ(run.Status, c.status);
    EXPECT_EQ(run.Out, c.out);
    EXPECT_EQ(run.Err, c.err);
  }
  EXPECT_NE(test_support::Selvarqr("--help", scratch).Out.find("'selvarqr --version'"),
            std::string::npos);
}

}  // namespace
