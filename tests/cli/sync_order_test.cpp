// When the program makes files durable, seen from outside: the process runs with
// sync_recorder.cpp preloaded, which logs every flush and rename in order. A file a user waits
// for is flushed before it takes its name (a power loss then leaves the old file or the new one,
// never an empty one); a batch run flushes nothing file by file and its file system once at the
// end.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"

namespace {

using test_support::Quoted;
using test_support::TRun;
using test_support::TScratchFolder;

const std::string kRecorder = SELVAR_SYNC_RECORDER;
const std::string kSaveListProbe = SELVAR_SAVE_LIST_PROBE;

struct TRecordedRun {
  TRun Run;
  std::vector<std::string> Calls;  // "fsync <path>", "rename <from> <to>", ... in order
};

// Runs binary with arguments (shell words) under the recorder; folder is the canonical scratch.
TRecordedRun Recorded(const std::string& arguments, const TScratchFolder& scratch,
                      const std::string& binary = test_support::kSelvarqr) {
  const std::string log = scratch / "calls.log";
  // A sanitized build checks that its runtime is loaded first; the recorder must come before it.
  const std::string setup = "export SELVAR_SYNC_LOG=" + Quoted(log) +
                            " LD_PRELOAD=" + Quoted(kRecorder) +
                            " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}"
                            "verify_asan_link_order=0\"; ";
  TRecordedRun recorded{test_support::Selvarqr(arguments, scratch, setup, "", binary), {}};
  std::istringstream lines(test_support::ReadBytes(log));
  for (std::string line; std::getline(lines, line);) recorded.Calls.push_back(line);
  return recorded;
}

std::string Canonical(const TScratchFolder& scratch) {
  return std::filesystem::canonical(scratch.Path()).string();
}

std::string Joined(const std::vector<std::string>& calls) {
  std::string text;
  for (const std::string& call : calls) text += "\n  " + call;
  return text;
}

// The file at path was written beside it, flushed, renamed into place, and its folder flushed
// after that.
void ExpectFlushedBeforeRename(const std::vector<std::string>& calls, const std::string& path) {
  const auto rename = std::find_if(calls.begin(), calls.end(), [&](const std::string& call) {
    return call.starts_with("rename ") && call.ends_with(" " + path);
  });
  ASSERT_NE(rename, calls.end()) << "no rename into " << path << Joined(calls);
  const std::string temporary =
      rename->substr(7, rename->size() - 7 - path.size() - 1);  // "rename <temporary> <path>"
  EXPECT_NE(std::find(calls.begin(), rename, "fsync " + temporary), rename)
      << temporary << " was not flushed before it was renamed" << Joined(calls);
  const std::string folder = std::filesystem::path(path).parent_path().string();
  EXPECT_NE(std::find(rename, calls.end(), "fsync " + folder), calls.end())
      << "the folder was not flushed after the rename" << Joined(calls);
}

TEST(SyncOrderTest, AFileAUserWaitsForIsFlushedBeforeItTakesItsName) {
  const struct {
    const char* name;
    const char* file;
    const char* command;  // the file's path follows
    bool probe;           // the saved list, written as the window saves it
  } cases[] = {
      {"selvarqr image, PNG", "a.png", "image Olá -o", false},
      {"selvarqr image, SVG", "a.svg", "image Olá -o", false},
      {"selvarqr image, PDF", "a.pdf", "image Olá -o", false},
      {"selvarqr jpeg, the picture \"Gravar\" exports", "a.jpg", "jpeg Olá -o", false},
      {"the saved list", "Lista.txt", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TScratchFolder scratch;
    const std::string path = Canonical(scratch) + "/" + c.file;
    // A file already there is replaced: the flush must come before the old one is lost.
    std::ofstream(path) << "old";
    const TRecordedRun run = c.probe ? Recorded(Quoted(path), scratch, kSaveListProbe)
                                     : Recorded(c.command + (" " + Quoted(path)), scratch);
    ASSERT_EQ(run.Run.Status, 0) << run.Run.Err;
    ExpectFlushedBeforeRename(run.Calls, path);
  }
}

TEST(SyncOrderTest, ABatchRunFlushesItsFileSystemOnceAfterTheLastRename) {
  constexpr int kRows = 12;
  for (const char* format : {"jpeg", "png", "svg", "pdf"}) {
    SCOPED_TRACE(format);
    TScratchFolder scratch;
    std::string rows;
    for (int i = 0; i < kRows; ++i)
      rows += std::to_string(i) + ";texto " + std::to_string(i) + "\n";
    std::ofstream(scratch / "list.txt") << rows;
    const std::string out = Canonical(scratch) + "/out";
    const TRecordedRun run = Recorded("batch " + Quoted(scratch / "list.txt") + " -o " +
                                          Quoted(out) + " --jobs 2 --format " + format,
                                      scratch);
    ASSERT_EQ(run.Run.Status, 0) << run.Run.Err;
    const auto count = [&](const char* kind) {
      return std::count_if(run.Calls.begin(), run.Calls.end(),
                           [&](const std::string& call) { return call.starts_with(kind); });
    };
    EXPECT_EQ(count("rename "), kRows) << Joined(run.Calls);
    EXPECT_EQ(count("fsync "), 0) << Joined(run.Calls);
    EXPECT_EQ(count("fdatasync "), 0) << Joined(run.Calls);
    ASSERT_FALSE(run.Calls.empty());
    EXPECT_EQ(run.Calls.back(), "syncfs " + out) << Joined(run.Calls);
    EXPECT_EQ(count("syncfs "), 1) << Joined(run.Calls);
  }
}

}  // namespace
