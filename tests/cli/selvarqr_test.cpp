#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"

namespace {

using test_support::Quoted;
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

// A FIFO (which nobody writes or reads), a device or a folder given as any path of any command
// is answered at once, naming it, instead of waiting for ever in open() or reading without end.
TEST(SelvarqrTest, NoFifoDeviceOrFolderGivenAsAPathMakesACommandWait) {
  TScratchFolder scratch;
  const std::string fifo = scratch / "fifo", list = scratch / "lista.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  test_support::WriteBytes(list, "a;1\r\n");
  const std::string out = " -o " + Quoted(scratch / "out");
  const struct {
    std::string Arguments;
    std::string Named;  // in stderr
    bool Refused = true;
  } cases[] = {
      // A list may come through a pipe: a FIFO that nobody writes is read as empty.
      {"batch " + Quoted(fifo) + out, "'" + fifo + "' gave no row"},
      {"batch " + Quoted(list) + " -o " + Quoted(fifo), fifo},
      {"batch " + Quoted(list) + out + " --manifest " + Quoted(fifo), fifo},
      {"batch " + Quoted(list) + out + " --manifest /dev/zero", "/dev/zero"},
      {"sheet " + Quoted(fifo) + " -o " + Quoted(scratch / "a.pdf"), "'" + fifo + "' gave no row"},
      {"sheet " + Quoted(list) + " -o " + Quoted(fifo), fifo},
      {"sheet --list-layouts --templates " + Quoted(fifo), fifo},
      {"sheet " + Quoted(list) + " -o " + Quoted(scratch / "a.pdf") + " --layout X-1 --templates " +
           Quoted(fifo),
       fifo},
      {"sheet " + Quoted(list) + " -o " + Quoted(scratch.Path().string()), scratch.Path().string()},
      {"image a -o " + Quoted(fifo), fifo},
      // A text may come through a pipe too: here an empty one, at once.
      {"image --file " + Quoted(fifo) + " -o " + Quoted(scratch / "a.png"), "", false},
      {"image --file " + Quoted(scratch.Path().string()) + " -o " + Quoted(scratch / "a.png"),
       scratch.Path().string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const TRun run = test_support::Selvarqr(c.Arguments, scratch, "", "timeout 20 ");
    EXPECT_NE(run.Status, 124) << "it waited";
    EXPECT_EQ(run.Status != 0, c.Refused);
    EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
  }
}

}  // namespace
