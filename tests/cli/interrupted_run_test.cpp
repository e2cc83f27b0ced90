// Runs stopped from outside: `kill -9` at random points of a batch run with --verify and
// --manifest, and of a sheet, leaves every file whole (or absent) and the manifest whole or absent;
// the rerun finishes the work and leaves no temporary file. A sheet told to end (SIGTERM, SIGINT)
// removes its temporary file and leaves the earlier PDF as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"

namespace {

using test_support::Quoted;
using test_support::Selvarqr;
using test_support::TRun;
using test_support::TScratchFolder;

constexpr int kTries = 10;
constexpr std::string_view kPngEnd = "IEND\xAE\x42\x60\x82";

std::string WriteList(const TScratchFolder& scratch, int rows) {
  std::string list;
  for (int i = 0; i < rows; ++i) {
    list += "r" + std::to_string(i) + ";https://www.selvar.pt/?etiqueta=" + std::to_string(i) +
            std::string(i % 7 * 40, 'x') + "\r\n";
  }
  const std::string path = scratch / "lista.txt";
  test_support::WriteBytes(path, list);
  return path;
}

// Runs the shell command in the background and kills it with signal after delay; the time the
// whole command took otherwise is not waited for.
void KillAfter(const std::string& command, std::chrono::microseconds delay, const char* signal) {
  const std::string script = command + " >/dev/null 2>&1 & pid=$!; sleep " +
                             std::to_string(delay.count() / 1e6) + "; kill -" + signal +
                             " $pid 2>/dev/null; wait $pid";
  static_cast<void>(std::system(script.c_str()));
}

std::chrono::microseconds Timed(const std::string& command, const TScratchFolder& scratch) {
  const auto start = std::chrono::steady_clock::now();
  const TRun run = Selvarqr(command, scratch);
  EXPECT_EQ(run.Status, 0) << run.Err;
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".tmp") found.push_back(entry.path().string());
  }
  return found;
}

std::set<std::string> Pictures(const std::string& folder) {
  std::set<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  }
  return names;
}

// The manifest's file names; every line must be whole: CR LF, ten fields, a 64-digit SHA-256 and
// (for these ASCII texts) nothing that readers show otherwise.
std::set<std::string> ManifestFiles(const std::string& manifest) {
  std::set<std::string> files;
  std::istringstream lines(test_support::ReadBytes(manifest));
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.ends_with('\r')) << line;
    std::vector<std::string> fields(1);
    for (const char c : line.substr(0, line.size() - 1)) {
      if (c == ',')
        fields.emplace_back();
      else
        fields.back() += c;
    }
    EXPECT_EQ(fields.size(), 10u) << line;
    if (fields.size() == 10) {
      EXPECT_EQ(fields[8].find_first_not_of("0123456789abcdef"), std::string::npos) << line;
      EXPECT_EQ(fields[8].size(), 64u) << line;
      EXPECT_EQ(fields[9], "") << line;
    }
    if (fields.size() > 1) files.insert(fields[1]);
  }
  return files;
}

TEST(InterruptedRunTest, KillsAtRandomPointsOfABatchLeaveWholeFilesAndAWholeManifest) {
  TScratchFolder scratch;
  const std::string list = WriteList(scratch, 40);
  const std::string out = scratch / "out", manifest = scratch / "m.csv";
  const std::string command = "batch " + Quoted(list) + " -o " + Quoted(out) +
                              " --format png --verify --manifest " + Quoted(manifest) + " --jobs 2";
  const std::chrono::microseconds whole = Timed(command, scratch);
  std::mt19937 random(32);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::filesystem::remove_all(out);
    std::filesystem::remove(manifest);
    const auto delay = std::chrono::microseconds(
        std::uniform_int_distribution<long>(0, whole.count() * 6 / 5)(random));
    KillAfter(test_support::kSelvarqr + " " + command, delay, "9");
    const std::set<std::string> left = Pictures(out);
    for (const std::string& name : left) {
      EXPECT_TRUE(test_support::ReadBytes(out + "/" + name).ends_with(kPngEnd)) << name;
    }
    // Absent, unless the run ended before the kill; never cut.
    if (std::filesystem::exists(manifest)) {
      EXPECT_EQ(ManifestFiles(manifest), left);
    }

    const TRun rerun = Selvarqr(command + " --skip-existing", scratch);
    EXPECT_EQ(rerun.Status, 0) << rerun.Err;
    EXPECT_EQ(Pictures(out).size(), 40u);
    EXPECT_EQ(ManifestFiles(manifest), Pictures(out)) << "after a kill at " << delay.count();
    EXPECT_EQ(TemporaryFiles(scratch.Path()), std::vector<std::string>{});
  }
}

TEST(InterruptedRunTest, KillsAtRandomPointsOfASheetLeaveAWholePdfAndNoTemporaryFile) {
  TScratchFolder scratch;
  const std::string list = WriteList(scratch, 40);
  const std::string pdf = scratch / "folhas.pdf";
  const std::string command = "sheet " + Quoted(list) + " -o " + Quoted(pdf);
  const std::chrono::microseconds whole = Timed(command, scratch);
  const std::string earlier = test_support::ReadBytes(pdf);
  std::mt19937 random(32);
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const auto delay = std::chrono::microseconds(
        std::uniform_int_distribution<long>(0, whole.count() * 6 / 5)(random));
    KillAfter(test_support::kSelvarqr + " " + command, delay, "9");
    const std::string left = test_support::ReadBytes(pdf);
    EXPECT_TRUE(left == earlier || (left.starts_with("%PDF-") && left.ends_with("%%EOF\n")))
        << "after a kill at " << delay.count();
    const TRun rerun = Selvarqr(command, scratch);
    EXPECT_EQ(rerun.Status, 0) << rerun.Err;
    EXPECT_EQ(TemporaryFiles(scratch.Path()), std::vector<std::string>{});
  }
}

// Told to end as soon as its temporary file is there, a sheet run removes it; the earlier PDF
// stays as it was.
TEST(InterruptedRunTest, ASheetToldToEndRemovesItsTemporaryFile) {
  TScratchFolder scratch;
  const std::string list = WriteList(scratch, 2000);
  const std::string pdf = scratch / "folhas.pdf";
  for (const char* signal : {"TERM", "INT"}) {
    test_support::WriteBytes(pdf, "%PDF-1.4 earlier\n%%EOF\n");
    // A shell starts a background command with SIGINT ignored, which the program keeps so.
    const std::string script =
        "env --default-signal=INT " + test_support::kSelvarqr + " sheet " + Quoted(list) + " -o " +
        Quoted(pdf) + " >/dev/null 2>&1 & pid=$!; for i in $(seq 500); do ls " +
        Quoted(scratch.Path()) + " | grep -q '\\.tmp$' && break; sleep 0.01; done; kill -" +
        signal + " $pid; wait $pid; echo $? > " + Quoted(scratch / "status");
    ASSERT_EQ(std::system(script.c_str()), 0);
    EXPECT_EQ(test_support::ReadBytes(scratch / "status"),
              signal == std::string("TERM") ? "143\n" : "130\n");
    EXPECT_EQ(TemporaryFiles(scratch.Path()), std::vector<std::string>{}) << signal;
    EXPECT_TRUE(test_support::ReadBytes(pdf) == "%PDF-1.4 earlier\n%%EOF\n") << signal;
  }
}

}  // namespace
