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
#include <utility>
#include <vector>

#include "tests/support/address_sanitizer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"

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
  EXPECT_EQ(run.Status, 1) << run.Err;
  const std::size_t failed = CountOf(run.Err, "selvarqr batch: row ");
  EXPECT_GT(failed, 0u);
  EXPECT_EQ(CountOf(run.Err, "\". No such file or directory\n"), failed) << run.Err;
  EXPECT_EQ(FilesWritten(run.Out) + failed, std::size_t{kRows}) << run.Out;
  EXPECT_NE(run.Err.find("(" + std::to_string(kRows - 1) + "): Cannot create file \"" +
                         (out / std::to_string(kRows - 1)).string() + ".jpg\""),
            std::string::npos);
}

TEST(BatchCommandFaultTest, AFullDiskFailsEveryRowAndLeavesNoFile) {
  TScratchFolder scratch;
  WriteList(scratch, 3);
  fs::create_directory(scratch / "out");
  // Files beyond 8 blocks fail with EFBIG (the signal that would end the process ignored).
  const TRun run = Batch(scratch, "trap '' XFSZ; ulimit -f 8; ");
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_EQ(CountOf(run.Err, "\". File too large\n"), 3u) << run.Err;
  EXPECT_EQ(run.Out, "0 files written to " + (scratch / "out") + "\n");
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
    EXPECT_EQ(run.Status, 2) << run.Err;
    EXPECT_EQ(run.Err, "selvarqr batch: " + says + "\n");
    EXPECT_TRUE(fs::is_empty(scratch / "out"));
  }
}

}  // namespace

namespace {

std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// 200 rows whose names differ only in a lone surrogate, which becomes U+FFFD in the file name:
// one file, whose picture is the last row's.
std::string SurrogateNamedRows() {
  std::u16string rows;
  for (int i = 0; i < 200; ++i) {
    rows += i % 2 == 0 ? u"x\xD800;" : u"x\xDFFF;";
    for (const char c : "linha " + std::to_string(i)) rows += static_cast<char16_t>(c);
    rows += u"\r\n";
  }
  return Utf16Le(rows);
}

// Lists that someone else made to break the run: what it says and which files it leaves.
TEST(BatchCommandFaultTest, HostileListsAreReadToTheLastRowTheyCanGiveAndSaySo) {
  const struct {
    const char* what;
    std::string list;
    const char* options;
    int status;
    std::vector<std::string> says;  // parts of stderr; %L stands for the list
    std::size_t written;
    std::vector<std::pair<std::string, std::string>> files;  // name in DIR, text zbar reads
  } cases[] = {
      {"names that differ in lone surrogates, one job",
       Utf16Le(u"x\xD800;primeiro\r\nx\xDFFF;segundo\r\n"),
       "--jobs 1",
       0,
       {},
       1,
       {{"x\xEF\xBF\xBD.jpg", "segundo"}}},
      {"200 of them, eight jobs",
       SurrogateNamedRows(),
       "--jobs 8",
       0,
       {},
       1,
       {{"x\xEF\xBF\xBD.jpg", "linha 199"}}},
      {"a NUL in line 2",
       std::string("a;1\r\nb;2\0c;3\r\nd;4\r\n", 19),
       "",
       1,
       {"line 2 of '%L' holds a NUL character"},
       2,
       {{"a.jpg", "1"}, {"b.jpg", "2"}}},
      {"control characters in names",
       "a\x0b"
       "b;1\r\nr\x1b[31mred;2\r\nok;3\r\nt\x7f;4\r\n",
       "",
       1,
       {"row 1 (a\\x0d\\x0ab): Cannot create file", "row 2 (r\\x1b[31mred): Cannot create file \"",
        "/r\\x1b[31mred.jpg\". A file name may not contain", "row 4 (t\\x7f)"},
       1,
       {{"ok.jpg", "3"}}},
      {"lines that give no row",
       "a;1\r\n;sem nome\r\nsem separador\r\n   \r\n",
       "",
       0,
       {"2 lines of '%L' gave no row (no semicolon, or a blank file name or text)"},
       1,
       {{"a.jpg", "1"}}},
      {"no row at all",
       "sem separador\r\noutra\r\n",
       "--separator tab",
       1,
       {"'%L' gave no row: no line holds a file name, the tab separator and a text"},
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScratchFolder scratch;
    std::ofstream(scratch / "list.txt", std::ios::binary) << c.list;
    const TRun run = test_support::Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " +
                                                Quoted(scratch / "out") + " " + c.options,
                                            scratch);
    EXPECT_EQ(run.Status, c.status) << run.Err;
    EXPECT_EQ(run.Err.find('\x1b'), std::string::npos) << "raw escape on stderr";
    for (std::string says : c.says) {
      if (const auto at = says.find("%L"); at != std::string::npos) {
        says.replace(at, 2, scratch / "list.txt");
      }
      EXPECT_NE(run.Err.find(says), std::string::npos) << run.Err;
    }
    if (c.status == 0 || c.written > 0) {
      // The first line; a second one counts repeated names.
      EXPECT_EQ(run.Out.substr(0, run.Out.find('\n') + 1),
                std::to_string(c.written) + (c.written == 1 ? " file" : " files") + " written to " +
                    (scratch / "out") + "\n");
    }
    std::size_t inFolder = 0;
    std::error_code ignored;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch / "out", ignored)) {
      ++inFolder;
    }
    EXPECT_EQ(inFolder, c.files.size());
    for (const auto& [name, text] : c.files) {
      EXPECT_EQ(test_support::ZbarScan(scratch / ("out/" + name)), text) << name;
    }
  }
}

// An allocation that fails ends the run with one line and status 1, never with an abort. The
// list's 4 million rows do not fit in 30 MB of address space. AddressSanitizer reserves far more
// than that at start, so the limit cannot be tried under it.
TEST(BatchCommandFaultTest, MemoryRunningOutIsOneLineAndStatusOne) {
  if (test_support::kAddressSanitizer) {
    GTEST_SKIP() << "an address-space limit stops AddressSanitizer itself";
  }
  TScratchFolder scratch;
  std::string list;
  for (int i = 0; i < 4'000'000; ++i) list += "a;b\n";
  std::ofstream(scratch / "list.txt", std::ios::binary) << list;
  const TRun run = Batch(scratch, "ulimit -v 30000; ");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "selvarqr batch: out of memory\n");
}

// A list of one line of 48 MB is read in far less memory than the line: only its first
// characters are kept, enough to tell that the text fits no symbol. In 30 MB of address space
// the run reports the row, with the line's whole length, and nothing else.
TEST(BatchCommandFaultTest, AOneLineListOfTensOfMegabytesIsReadInBoundedMemory) {
  if (test_support::kAddressSanitizer) {
    GTEST_SKIP() << "an address-space limit stops AddressSanitizer itself";
  }
  constexpr std::size_t kTextBytes = std::size_t{48} << 20;
  TScratchFolder scratch;
  {
    std::ofstream list(scratch / "list.txt", std::ios::binary);
    list << "longo;";
    const std::string piece(1 << 20, 'x');
    for (std::size_t written = 0; written < kTextBytes; written += piece.size()) list << piece;
  }
  const TRun run = Batch(scratch, "ulimit -v 30000; ");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, "0 files written to " + (scratch / "out") + "\n");
  EXPECT_EQ(run.Err, "selvarqr batch: row 1 (longo): text too long: " + std::to_string(kTextBytes) +
                         " of 2953 bytes; nothing written\n");
}

}  // namespace
