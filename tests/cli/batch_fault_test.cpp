// `selvarqr batch` when its files stop being writable or readable: the output folder removed
// while the run goes on, a disk that is full, a list it may not read, a folder it may not write
// into. It never crashes; it lists every row that failed, says how many files it wrote and exits
// with 1 (2, with one line, when it cannot start).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"

namespace {

using test_support::Quoted;
using test_support::TRun;
using test_support::TScratchFolder;
namespace fs = std::filesystem;

// Runs `selvarqr batch LIST -o OUT` (the program at binary) after setup and through runner.
TRun Batch(const TScratchFolder& scratch, const std::string& setup = "",
           const std::string& runner = "", const std::string& binary = test_support::kSelvarqr) {
  return test_support::Selvarqr(
      "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "out"), scratch, setup,
      runner, binary);
}

// A list of rows named 0, 1, 2, ... with texts long enough to take a moment each.
void WriteList(const TScratchFolder& scratch, int rows) {
  std::ofstream list(scratch / "list.txt", std::ios::binary);
  for (int i = 0; i < rows; ++i)
    list << i << ";" << std::string(300 + i % 50, 'a' + i % 26) << "\r\n";
}

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

std::size_t FilesWritten(const std::string& out) {
  return std::stoul(out);
}

TEST(BatchCommandFaultTest, TheFolderRemovedMidRunFailsTheRestAndListsThem) {
  constexpr int kRows = 400;
  TScratchFolder scratch;
  WriteList(scratch, kRows);
  const fs::path out = scratch / "out";
  fs::create_directory(out);

  // Takes the folder away as soon as the first picture is in it. Files that the workers create
  // while it is being emptied make one pass fail; the next one gets them.
  bool removedMidRun = false;
  std::thread remover([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      std::error_code error;
      if (fs::exists(out) && !fs::is_empty(out, error)) {
        while (fs::exists(out)) fs::remove_all(out, error);
        removedMidRun = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const TRun run = Batch(scratch);
  remover.join();

  ASSERT_TRUE(removedMidRun);
  EXPECT_EQ(run.status, 1) << run.err;
  const std::size_t failed = CountOf(run.err, "selvarqr batch: row ");
  EXPECT_GT(failed, 0u);
  EXPECT_EQ(CountOf(run.err, "\". No such file or directory\n"), failed) << run.err;
  EXPECT_EQ(FilesWritten(run.out) + failed, std::size_t{kRows}) << run.out;
  EXPECT_NE(run.err.find("(" + std::to_string(kRows - 1) + "): Cannot create file \"" +
                         (out / std::to_string(kRows - 1)).string() + ".jpg\""),
            std::string::npos);
}

TEST(BatchCommandFaultTest, AFullDiskFailsEveryRowAndLeavesNoFile) {
  TScratchFolder scratch;
  WriteList(scratch, 3);
  fs::create_directory(scratch / "out");
  // Files beyond 8 blocks fail with EFBIG (the signal that would end the process ignored).
  const TRun run = Batch(scratch, "trap '' XFSZ; ulimit -f 8; ");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(CountOf(run.err, "\". File too large\n"), 3u) << run.err;
  EXPECT_EQ(run.out, "0 files written to " + (scratch / "out") + "\n");
  EXPECT_TRUE(fs::is_empty(scratch / "out"));  // no picture, not even an empty or partial one
}

// Refusals that come before the first row: nothing is written and the status is 2.
TEST(BatchCommandFaultTest, AListItMayNotReadOrAFolderItMayNotWriteIntoStopItBeforeTheFirstRow) {
  const struct {
    const char* what;
    void (*refuse)(const TScratchFolder&);
    const char* says;  // after "selvarqr batch: "; %L stands for the list, %O for the folder
  } cases[] = {
      {"a list without read permission",
       [](const TScratchFolder& scratch) {
         fs::permissions(scratch.Path() / "list.txt", fs::perms::owner_write);
       },
       "cannot read '%L': Permission denied"},
      {"a read-only output folder",
       [](const TScratchFolder& scratch) {
         fs::permissions(scratch.Path() / "out", fs::perms::owner_read | fs::perms::owner_exec |
                                                     fs::perms::others_read |
                                                     fs::perms::others_exec);
       },
       "cannot write into the output folder '%O'"},
  };
  // Root ignores permission bits: the command runs as an ordinary user then.
  const std::string asUser =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScratchFolder scratch;
    WriteList(scratch, 3);
    fs::create_directory(scratch / "out");
    fs::permissions(scratch / "out", fs::perms::all);
    fs::permissions(scratch / "list.txt", fs::perms::others_read, fs::perm_options::add);
    fs::permissions(scratch.Path(), fs::perms::others_exec, fs::perm_options::add);
    c.refuse(scratch);
    std::string says = c.says;
    if (const auto at = says.find("%L"); at != std::string::npos) {
      says.replace(at, 2, scratch / "list.txt");
    }
    if (const auto at = says.find("%O"); at != std::string::npos)
      says.replace(at, 2, scratch / "out");

    // The build folder may be closed to other users: the ordinary user runs a copy.
    fs::copy_file(test_support::kSelvarqr, scratch / "selvarqr");
    const TRun run = Batch(scratch, "", asUser, scratch / "selvarqr");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err, "selvarqr batch: " + says + "\n");
    EXPECT_TRUE(fs::is_empty(scratch / "out"));
  }
}

}  // namespace
