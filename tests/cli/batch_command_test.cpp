#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"

namespace {

using test_support::Quoted;
using test_support::Selvarqr;
using test_support::TRun;
using test_support::TScratchFolder;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The same three rows in each way a list file may come.
struct TEncodedList {
  const char* name;
  std::string bytes;
  bool lineWithoutRow = true;  // "sem separador" is there
};

std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

const std::u16string kRows =
    u"um;Olá, código\r\ndois,x;a;b\r\n  tres  ;  ação \r\nsem separador\r\n";

std::vector<TEncodedList> EncodedLists() {
  return {
      {"ansi",
       "um;Ol\xE1, c\xF3"
       "digo\r\ndois,x;a;b\r\n  tres  ;  a\xE7\xE3o \r\nsem separador\r\n"},
      {"utf8 without mark",
       "um;Ol\xC3\xA1, c\xC3\xB3"
       "digo\ndois,x;a;b\n  tres  ;  a\xC3\xA7\xC3\xA3o \nsem separador"},
      {"utf8 with mark",
       "\xEF\xBB\xBFum;Ol\xC3\xA1, c\xC3\xB3"
       "digo\rdois,x;a;b\r  tres  ;  "
       "a\xC3\xA7\xC3\xA3o \r",
       false},
      {"utf16le", "\xFF\xFE" + Utf16(kRows, false)},
      {"utf16be", "\xFE\xFF" + Utf16(kRows, true)},
  };
}

TEST(BatchCommandTest, EveryFileEncodingGivesPicturesThatScanBackToTheRows) {
  for (const TEncodedList& list : EncodedLists()) {
    SCOPED_TRACE(list.name);
    TScratchFolder scratch;
    WriteFile(scratch / "list.txt", list.bytes);
    std::filesystem::create_directory(scratch / "out");
    const TRun run = Selvarqr(
        "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "out"), scratch);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "3 files written to " + (scratch / "out") + "\n");
    // Not a terminal: no progress bar; only the line that gave no row is told.
    EXPECT_EQ(run.Err, list.lineWithoutRow
                           ? "selvarqr batch: 1 line of '" + (scratch / "list.txt") +
                                 "' gave no row (no semicolon, or a blank file name "
                                 "or text)\n"
                           : "");
    EXPECT_EQ(test_support::ZbarScan(scratch / "out/um.jpg"), "Olá, código");
    EXPECT_EQ(test_support::ZbarScan(scratch / "out/dois,x.jpg"), "a;b");
    EXPECT_EQ(test_support::ZbarScan(scratch / "out/tres.jpg"), "ação");  // trimmed, as handed over
  }
}

TEST(BatchCommandTest, TheFilesAreTheSameWhateverTheNumberOfJobs) {
  TScratchFolder scratch;
  std::string list;
  for (int i = 0; i < 40; ++i) {
    list.append("f").append(std::to_string(i % 31)).append(";");
    list.append(1 + i * 37, static_cast<char>('a' + i % 26)).append("\r\n");
  }
  WriteFile(scratch / "list.txt", list);
  for (const char* jobs : {"1", "2", "256"}) {  // 256: the most jobs a run takes
    std::filesystem::create_directory(scratch / jobs);
    const TRun run = Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " +
                                  Quoted(scratch / jobs) + " --jobs " + jobs,
                              scratch);
    ASSERT_EQ(run.Status, 0) << run.Err;
  }
  for (int i = 0; i < 31; ++i) {
    const std::string name = "/f" + std::to_string(i) + ".jpg";
    EXPECT_EQ(test_support::ReadBytes<std::vector<std::uint8_t>>(scratch / ("1" + name)),
              test_support::ReadBytes<std::vector<std::uint8_t>>(scratch / ("2" + name)))
        << name;
    EXPECT_EQ(test_support::ReadBytes<std::vector<std::uint8_t>>(scratch / ("1" + name)),
              test_support::ReadBytes<std::vector<std::uint8_t>>(scratch / ("256" + name)))
        << name;
  }
  // Of two rows with one name, the later one's picture stays, as in the window's run.
  EXPECT_EQ(test_support::ZbarScan(scratch / "1/f0.jpg"),
            std::string(1 + 31 * 37, static_cast<char>('a' + 31 % 26)));
}

TEST(BatchCommandTest, FailedRowsAreListedAfterTheOthersAreWritten) {
  TScratchFolder scratch;
  WriteFile(scratch / "list.txt", "a;1\r\n../fora;2\r\nsub/x;3\r\nb;4\r\n");
  std::filesystem::create_directory(scratch / "out");
  const TRun run =
      Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "out"), scratch);
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(std::filesystem::exists(scratch / "out/a.jpg"));
  EXPECT_TRUE(std::filesystem::exists(scratch / "out/b.jpg"));
  EXPECT_FALSE(std::filesystem::exists(scratch / "fora.jpg"));
  // The path as given: normalised, it would read as a file written beside the folder.
  EXPECT_NE(
      run.Err.find("row 2 (../fora): Cannot create file \"" + (scratch / "out/../fora.jpg\"")),
      std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("row 3 (sub/x): Cannot create file"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out, "2 files written to " + (scratch / "out") + "\n");
}

// A spreadsheet's export given without --csv is read as a list, as scripts expect, but stderr
// says what it saw and the command that reads it as a spreadsheet; that command gives the rows.
TEST(BatchCommandTest, ASpreadsheetReadAsAListIsToldWithTheCommandThatReadsIt) {
  TScratchFolder scratch;
  WriteFile(scratch / "produtos.csv",
            "Código;Produto;Preço;URL\r\n"
            "A-1;\"Açúcar mascavado 1 kg\";18,13 €;https://loja.pt/a1\r\n"
            "A-2;\"Farinha T65\";2,10 €;https://loja.pt/a2\r\n");
  const std::string hinted = "--csv --name-column 'Código' --text-column 'URL'";
  const TRun run = Selvarqr(
      "batch " + Quoted(scratch / "produtos.csv") + " -o " + Quoted(scratch / "list"), scratch);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(std::filesystem::exists(scratch / "list/Código.jpg"));
  EXPECT_NE(run.Err.find("looks like a spreadsheet: a header row (Código, Produto, Preço, URL), 4 "
                         "fields a line separated by semicolon; it is read as a list"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("add " + hinted), std::string::npos) << run.Err;

  const TRun sheet = Selvarqr("batch " + Quoted(scratch / "produtos.csv") + " " + hinted + " -o " +
                                  Quoted(scratch / "sheet"),
                              scratch);
  EXPECT_EQ(sheet.Status, 0) << sheet.Err;
  EXPECT_EQ(test_support::ZbarScan(scratch / "sheet/A-2.jpg"), "https://loja.pt/a2");
  EXPECT_FALSE(std::filesystem::exists(scratch / "sheet/Código.jpg"));
}

// On a terminal the rows done are drawn as a bar redrawn in place, ending full with every row.
// `script` gives the command a pseudo-terminal and copies what it shows into a file.
TEST(BatchCommandTest, OnATerminalABarCountsTheRowsUpToAll) {
  constexpr int kRows = 12;
  constexpr int kBarWidth = 30;
  TScratchFolder scratch;
  std::string list;
  for (int i = 1; i <= kRows; ++i)
    list += "r" + std::to_string(i) + ";texto " + std::to_string(i) + "\r\n";
  WriteFile(scratch / "list.txt", list);
  std::filesystem::create_directory(scratch / "out");
  const std::string inner = Quoted(test_support::kSelvarqr) + " batch " +
                            Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "out");
  const std::string command =
      "script -qfec " + Quoted(inner) + " /dev/null < /dev/null > " + Quoted(scratch / "terminal");
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string shown = test_support::ReadBytes(scratch / "terminal");

  static const std::regex bar(R"(\r\[([#-]+)\] (\d+)/(\d+) rows  \d+ rows/s)");
  int drawings = 0, lastDone = 0;
  for (std::sregex_iterator it(shown.begin(), shown.end(), bar), end; it != end; ++it) {
    const std::string cells = (*it)[1];
    const int done = std::stoi((*it)[2]);
    SCOPED_TRACE(it->str());
    ++drawings;
    EXPECT_EQ(std::stoi((*it)[3]), kRows);
    EXPECT_GE(done, lastDone);
    ASSERT_EQ(cells.size(), std::size_t{kBarWidth});
    EXPECT_EQ(std::count(cells.begin(), cells.end(), '#'), done * kBarWidth / kRows);
    EXPECT_EQ(cells.find_last_of('#') + 1, static_cast<std::size_t>(done * kBarWidth / kRows));
    lastDone = done;
  }
  EXPECT_GE(drawings, 1) << shown;
  EXPECT_EQ(lastDone, kRows) << shown;
  // The bar's line is ended before the summary.
  EXPECT_NE(shown.find("rows/s           \r\n" + std::to_string(kRows) + " files written to "),
            std::string::npos)
      << shown;
}

// Rows that cannot have their own picture: a text too long for any symbol, a name that repeats
// (the last row whose text fits is kept), a FIFO or a planted link where the picture goes. Each
// writes nothing outside the folder, never blocks, and "N files written" counts only the files.
TEST(BatchCommandTest, OnlyWhatIsWrittenIsCountedAndNothingBlocksOrLeavesTheFolder) {
  TScratchFolder scratch, outside;
  const std::string longText(3000, 'x');
  WriteFile(scratch / "list.txt",
            "\xEF\xBB\xBF"
            "a;primeiro\r\nlongo;" +
                longText + "\r\nrep;antes\r\nrep;depois\r\nrep;" + longText +
                "\r\nfifo;f\r\nligado;l\r\nmundo;\xC5\x81\xC3\xB3"
                "d\xC5\xBA \xCE\xA9mega \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80 a\xC2\xA0"
                "b\r\n");
  const std::filesystem::path out = scratch / "out";
  std::filesystem::create_directory(out);
  ASSERT_EQ(::mkfifo((out / "fifo.jpg").c_str(), 0644), 0);
  WriteFile(outside / "alvo.jpg", "de outro");
  std::filesystem::create_symlink(outside / "alvo.jpg", out / "ligado.jpg");
  const TRun run = Selvarqr(
      "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(out) + " --jobs 3", scratch);

  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, "4 files written to " + out.string() +
                         "\n1 file name repeated: the last row of each was written\n");
  EXPECT_EQ(run.Err,
            "selvarqr batch: row 2 (longo): text too long: 3000 of 2953 bytes; nothing "
            "written\nselvarqr batch: row 5 (rep): text too long: 3000 of 2953 bytes; "
            "nothing written\nselvarqr batch: row 6 (fifo): Cannot create file \"" +
                (out / "fifo.jpg").string() + "\". Is a FIFO, not a regular file\n");
  EXPECT_EQ(test_support::ZbarScan(out / "rep.jpg"), "depois");
  EXPECT_EQ(test_support::ZbarScan(out / "mundo.jpg"),
            "\xC5\x81\xC3\xB3"
            "d\xC5\xBA \xCE\xA9mega \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80 a\xC2\xA0"
            "b");
  EXPECT_EQ(test_support::ZbarScan(out / "ligado.jpg"), "l");
  EXPECT_FALSE(std::filesystem::is_symlink(out / "ligado.jpg"));
  EXPECT_EQ(test_support::ReadBytes(outside / "alvo.jpg"), "de outro");
  EXPECT_TRUE(std::filesystem::is_fifo(out / "fifo.jpg"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"a.jpg", "fifo.jpg", "ligado.jpg", "mundo.jpg", "rep.jpg"}));
}

TEST(BatchCommandTest, EachFormatWritesItsSuffixAndJpegStaysTheDefault) {
  TScratchFolder scratch;
  // The second text fits no symbol: no format writes it, and the row fails.
  WriteFile(scratch / "list.txt", "um;Olá, código\r\nlongo;" + std::string(2954, 'a') + "\r\n");
  const struct {
    const char* folder;
    const char* options;
    const char* suffix;
    int status;
  } runs[] = {
      {"default", "", "jpg", 1},
      {"jpeg", "--format jpeg", "jpg", 1},
      {"png", "--format png --module-pixels 3", "png", 1},
      {"svg", "--format svg --module-mm 2", "svg", 1},
      {"pdf", "--format pdf --quiet-zone 2", "pdf", 1},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.folder);
    std::filesystem::create_directory(scratch / r.folder);
    const TRun run = Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " +
                                  Quoted(scratch / r.folder) + " " + r.options,
                              scratch);
    EXPECT_EQ(run.Status, r.status) << run.Err;
    const std::string um = scratch / (std::string(r.folder) + "/um." + r.suffix);
    EXPECT_FALSE(std::filesystem::exists(scratch / (std::string(r.folder) + "/longo." + r.suffix)));
    if (r.status != 0) {
      EXPECT_NE(run.Err.find("row 2 (longo): text too long"), std::string::npos) << run.Err;
    }
    if (r.suffix == std::string("svg")) {
      ASSERT_EQ(std::system(("rsvg-convert " + Quoted(um) + " -o " + Quoted(um + ".png")).c_str()),
                0);
      EXPECT_EQ(test_support::ZbarScan(um + ".png"), "Olá, código");
    } else if (r.suffix == std::string("pdf")) {
      ASSERT_EQ(std::system(
                    ("pdftoppm -r 300 -png -singlefile " + Quoted(um) + " " + Quoted(um)).c_str()),
                0);
      EXPECT_EQ(test_support::ZbarScan(um + ".png"), "Olá, código");
    } else {
      EXPECT_EQ(test_support::ZbarScan(um), "Olá, código");
    }
  }
  EXPECT_EQ(test_support::ReadBytes<std::vector<std::uint8_t>>(scratch / "default/um.jpg"),
            test_support::ReadBytes<std::vector<std::uint8_t>>(scratch / "jpeg/um.jpg"));
}

TEST(BatchCommandTest, BadUsageAndUnusableInputsAreOneLineWithStatusTwo) {
  TScratchFolder scratch;
  WriteFile(scratch / "list.txt", "a;1\r\n");
  const struct {
    const char* what;
    std::string arguments;
    const char* says;
  } cases[] = {
      {"folder under a file",
       "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "list.txt/sub"),
       "cannot make the output folder"},
      {"folder is a file",
       "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "list.txt"),
       "not a folder"},
      {"missing list", "batch " + Quoted(scratch / "none.txt") + " -o " + Quoted(scratch.Path()),
       "No such file or directory"},
      {"list is a folder", "batch " + Quoted(scratch.Path()) + " -o " + Quoted(scratch.Path()),
       "Is a directory"},
      {"bad separator", "batch x -o y --separator pipe", "unknown separator"},
      {"bad jobs", "batch x -o y --jobs 0", "--jobs"},
      {"no output", "batch x", "-o DIR"},
      {"bad format", "batch x -o y --format gif", "unknown format 'gif'"},
      {"size option of another format", "batch x -o y --format svg --size 300",
       "svg takes --module-mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TRun run = Selvarqr(c.arguments, scratch);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
}

}  // namespace

namespace {

std::map<std::string, std::vector<std::uint8_t>> FilesIn(const std::string& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] =
        test_support::ReadBytes<std::vector<std::uint8_t>>(entry.path().string());
  }
  return files;
}

// Three shards of one list, each a run of its own, write disjoint files that together are the
// one-job run's files, byte for byte; rows that name one file go to one shard, the last row wins.
TEST(BatchCommandTest, ShardsTogetherWriteTheWholeRunOnce) {
  TScratchFolder scratch;
  std::string list;
  for (int i = 0; i < 60; ++i) {
    list += "n" + std::to_string(i % 45) + ";" + std::string(1 + i * 13, 'a' + i % 26) + "\r\n";
  }
  WriteFile(scratch / "list.txt", list);
  const TRun whole = Selvarqr(
      "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "whole") + " --jobs 1",
      scratch);
  ASSERT_EQ(whole.Status, 0) << whole.Err;
  std::map<std::string, std::vector<std::uint8_t>> united;
  for (int shard = 0; shard < 3; ++shard) {
    const std::string folder = scratch / ("shard" + std::to_string(shard));
    const TRun run = Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(folder) +
                                  " --jobs 2 --shard " + std::to_string(shard) + "/3",
                              scratch);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto files = FilesIn(folder);
    EXPECT_GT(files.size(), 5u) << "a shard of 45 files";
    EXPECT_TRUE(
        run.Out.starts_with(std::to_string(files.size()) + " files written to " + folder + "\n"))
        << run.Out;
    for (const auto& [name, bytes] : files) {
      EXPECT_TRUE(united.emplace(name, bytes).second) << name << " in two shards";
    }
  }
  EXPECT_EQ(united, FilesIn(scratch / "whole"));
  EXPECT_EQ(united.size(), 45u);
}

TEST(BatchCommandTest, ShardsAndLevelsAreCheckedBeforeAnyRow) {
  TScratchFolder scratch;
  WriteFile(scratch / "list.txt", "a;1\r\n");
  for (const char* shard : {"3/3", "1", "-1/3", "0/0", "a/3", "1/x"}) {
    const TRun run = Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " +
                                  Quoted(scratch / "out") + " --shard " + Quoted(shard),
                              scratch);
    EXPECT_EQ(run.Status, 2) << shard;
    EXPECT_NE(run.Err.find("--shard takes K/N"), std::string::npos) << run.Err;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "out/a.jpg"));
  // The limits themselves are taken: one shard of all, and the first and last of a million.
  for (const char* shard : {"0/1", "0/1000000", "999999/1000000"}) {
    const TRun run = Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " +
                                  Quoted(scratch / "limits") + " --shard " + shard,
                              scratch);
    EXPECT_EQ(run.Status, 0) << shard << ": " << run.Err;
  }
  EXPECT_EQ(test_support::ZbarScan(scratch / "limits/a.jpg"), "1");
}

// The value of -o is taken as it is, "--help" included, and a missing folder is made with its
// parents; "1 file" is said in the singular.
TEST(BatchCommandTest, TheOutputFolderIsTakenAsGivenAndMadeWithItsParents) {
  TScratchFolder scratch;
  WriteFile(scratch / "list.txt", "a;1\r\n");
  const TRun dashes = Selvarqr("batch list.txt -o --help", scratch,
                               "cd " + Quoted(scratch.Path().string()) + " && ");
  EXPECT_EQ(dashes.Status, 0) << dashes.Err;
  EXPECT_EQ(dashes.Out, "1 file written to --help\n");
  EXPECT_EQ(test_support::ZbarScan(scratch / "--help/a.jpg"), "1");
  const TRun deep = Selvarqr(
      "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "x/y/z"), scratch);
  EXPECT_EQ(deep.Status, 0) << deep.Err;
  EXPECT_EQ(test_support::ZbarScan(scratch / "x/y/z/a.jpg"), "1");
}

// The list of the killed-run tests: row i is named i, its text 900 + i letters.
constexpr int kKilledRunRows = 80;

// Starts `selvarqr batch` on that list into out with two jobs, its pid written to scratch/pid,
// and kills it with SIGKILL once ten pictures are there; false when it ended by itself.
bool KillARunAfterTenPictures(const TScratchFolder& scratch, const std::string& out) {
  std::string list;
  for (int i = 0; i < kKilledRunRows; ++i) {
    list += std::to_string(i) + ";" + std::string(900 + i, 'a' + i % 26) + "\r\n";
  }
  WriteFile(scratch / "list.txt", list);
  const std::string command = Quoted(test_support::kSelvarqr) + " batch " +
                              Quoted(scratch / "list.txt") + " -o " + Quoted(out) +
                              " --jobs 2 > /dev/null 2>&1 & pid=$!; echo $pid > " +
                              Quoted(scratch / "pid") + "; while [ $(ls " + Quoted(out) +
                              " 2>/dev/null | grep -c '\\.jpg$') -lt 10 ]; do sleep 0.01; done; " +
                              "kill -9 $pid; wait $pid 2>/dev/null";
  return std::system(command.c_str()) != 0;
}

// A run killed part-way leaves whole pictures or none (each is written beside its place and
// renamed into it, so the wait counts pictures, not the temporary files); running it again with
// --skip-existing writes only the files that are missing and counts the others.
TEST(BatchCommandTest, AKilledRunIsResumedBySkippingTheFilesThatExist) {
  constexpr int kRows = kKilledRunRows;
  TScratchFolder scratch;
  const std::string out = scratch / "out";
  ASSERT_TRUE(KillARunAfterTenPictures(scratch, out));
  std::set<std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    if (entry.path().extension() == ".jpg") before.insert(entry.path().filename().string());
  }
  ASSERT_GE(before.size(), 10u);
  ASSERT_LT(before.size(), std::size_t{kRows}) << "the run ended before it was killed";

  const TRun resumed = Selvarqr(
      "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(out) + " --skip-existing", scratch);
  EXPECT_EQ(resumed.Status, 0) << resumed.Err;
  EXPECT_EQ(resumed.Out, std::to_string(kRows - before.size()) + " files written to " + out + ", " +
                             std::to_string(before.size()) + " already there\n");
  for (int i = 0; i < kRows; ++i) {
    const std::string name = std::to_string(i) + ".jpg";
    EXPECT_EQ(test_support::ZbarScan(out + "/" + name), std::string(900 + i, 'a' + i % 26)) << i;
  }
}

// After a kill, a rerun with --skip-existing trusts only whole files: it writes again a 0-byte
// and a cut picture, replaces a dangling link, fails the row of a folder in a file's place with
// the reason, removes the temporary files the killed run left, and writes what is missing.
TEST(BatchCommandTest, AResumedRunWritesTheMissingAndBrokenFilesAndLeavesNoTemporaryFile) {
  constexpr int kRows = kKilledRunRows;
  TScratchFolder scratch;
  const std::string out = scratch / "out";
  ASSERT_TRUE(KillARunAfterTenPictures(scratch, out));
  std::vector<int> written, missing;
  for (int i = 0; i < kRows; ++i) {
    (std::filesystem::exists(out + "/" + std::to_string(i) + ".jpg") ? written : missing)
        .push_back(i);
  }
  ASSERT_GE(written.size(), 10u);
  ASSERT_GE(missing.size(), 3u) << "the run ended before it was killed";
  // What a power loss or a stray tool may leave, and what a kill leaves.
  const auto file = [&](int row) { return out + "/" + std::to_string(row) + ".jpg"; };
  std::filesystem::resize_file(file(written[0]), 0);
  std::filesystem::resize_file(file(written[1]), std::filesystem::file_size(file(written[1])) / 2);
  std::filesystem::create_directory(file(missing[0]));
  std::filesystem::create_symlink("nowhere", file(missing[1]));
  const std::string killed = test_support::ReadBytes(scratch / "pid");
  WriteFile(file(missing[2]) + "." + killed.substr(0, killed.find('\n')) + ".tmp", "part");

  const TRun resumed = Selvarqr(
      "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(out) + " --skip-existing", scratch);
  EXPECT_EQ(resumed.Status, 1) << resumed.Err;
  const std::size_t skipped = written.size() - 2;
  EXPECT_EQ(resumed.Out, std::to_string(kRows - 1 - skipped) + " files written to " + out + ", " +
                             std::to_string(skipped) + " already there\n");
  EXPECT_NE(
      resumed.Err.find("row " + std::to_string(missing[0] + 1) + " (" + std::to_string(missing[0]) +
                       "): Cannot create file \"" + file(missing[0]) + "\". Is a directory"),
      std::string::npos)
      << resumed.Err;
  for (int i = 0; i < kRows; ++i) {
    if (i == missing[0]) continue;
    EXPECT_EQ(test_support::ZbarScan(file(i)), std::string(900 + i, 'a' + i % 26)) << i;
  }
  EXPECT_FALSE(std::filesystem::is_symlink(file(missing[1])));
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

// A shard removes only the leftovers of its own files: the other shards may be writing theirs on
// other machines, whose process ids mean nothing here.
TEST(BatchCommandTest, AShardRemovesOnlyTheTemporaryFilesOfItsOwnFiles) {
  TScratchFolder scratch;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  // "x.png" falls to shard 0: its leftover "x.png.png.<pid>.tmp" ends in the suffix twice.
  const std::string names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "x.png"};
  std::string list;
  std::filesystem::create_directory(scratch / "out");
  for (const std::string& name : names) {
    list += name + ";" + name + "\r\n";
    WriteFile(scratch / ("out/" + name + ".png." + std::to_string(child) + ".tmp"), "parte");
  }
  WriteFile(scratch / "list.txt", list);
  ASSERT_EQ(Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "out") +
                         " --format png --shard 0/2",
                     scratch)
                .Status,
            0);
  int ours = 0;
  for (const std::string& name : names) {
    const bool inShard = std::filesystem::exists(scratch / ("out/" + name + ".png"));
    ours += inShard;
    EXPECT_NE(std::filesystem::exists(scratch /
                                      ("out/" + name + ".png." + std::to_string(child) + ".tmp")),
              inShard)
        << name;
  }
  EXPECT_TRUE(std::filesystem::exists(scratch / "out/x.png.png"));
  EXPECT_GT(ours, 0);
  EXPECT_LT(ours, 9);
}

// In every format, a file that ends as the format ends is left alone and anything cut short of
// it is written again.
TEST(BatchCommandTest, SkipExistingTrustsOnlyAFileThatEndsAsItsFormatEnds) {
  for (const char* format : {"jpeg", "png", "svg", "pdf"}) {
    SCOPED_TRACE(format);
    TScratchFolder scratch;
    WriteFile(scratch / "list.txt", "inteiro;um\r\ncortado;dois\r\nvazio;três\r\n");
    const std::string run = "batch " + Quoted(scratch / "list.txt") + " -o " +
                            Quoted(scratch / "out") + " --format " + format;
    ASSERT_EQ(Selvarqr(run, scratch).Status, 0);
    const std::string suffix = format == std::string("jpeg") ? ".jpg" : "." + std::string(format);
    const std::string whole = scratch / ("out/inteiro" + suffix);
    const std::string cut = scratch / ("out/cortado" + suffix);
    const std::string original = test_support::ReadBytes(cut);
    // A text format may end with a line break: cutting it alone leaves the file whole.
    const std::size_t end = original.find_last_not_of("\r\n") + 1;
    WriteFile(cut, original.substr(0, end - 1));
    WriteFile(scratch / ("out/vazio" + suffix), "");
    const auto wholeTime = std::filesystem::last_write_time(whole);

    const TRun resumed = Selvarqr(run + " --skip-existing", scratch);
    EXPECT_EQ(resumed.Status, 0) << resumed.Err;
    EXPECT_EQ(resumed.Out, "2 files written to " + (scratch / "out") + ", 1 already there\n");
    EXPECT_EQ(test_support::ReadBytes(cut), original);
    EXPECT_EQ(std::filesystem::last_write_time(whole), wholeTime);
  }
}

// The same list gives the same bytes in every format, run after run; a PDF's dates come from
// SOURCE_DATE_EPOCH when it is set, and are left out otherwise.
TEST(BatchCommandTest, TwoRunsOfTheSameListGiveTheSameBytesInEveryFormat) {
  TScratchFolder scratch;
  WriteFile(scratch / "list.txt", "um;Olá, código\r\ndois;texto 2\r\n");
  const auto runAll = [&](const std::string& which) {
    std::map<std::string, std::map<std::string, std::vector<std::uint8_t>>> folders;
    for (const char* format : {"jpeg", "png", "svg", "pdf"}) {
      for (const char* epoch : {"", "SOURCE_DATE_EPOCH=1700000000 "}) {
        const std::string name = std::string(format) + (*epoch != '\0' ? "-epoch" : "") + which;
        EXPECT_EQ(Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " +
                               Quoted(scratch / name) + " --format " + format,
                           scratch, std::string("export ") + epoch + "TZ=UTC; ")
                      .Status,
                  0)
            << name;
        folders[name.substr(0, name.size() - which.size())] = FilesIn(scratch / name);
      }
    }
    return folders;
  };
  const auto first = runAll("1");
  // A second later, so that a date of the moment would differ.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const auto second = runAll("2");
  for (const auto& [name, files] : first) {
    EXPECT_EQ(files.size(), 2u) << name;
    EXPECT_EQ(files, second.at(name)) << name;
  }
  const std::string pdf = test_support::ReadBytes(scratch / "pdf-epoch1/um.pdf");
  EXPECT_NE(pdf.find("/CreationDate (D:20231114221320Z)"), std::string::npos) << pdf;
  EXPECT_EQ(test_support::ReadBytes(scratch / "pdf1/um.pdf").find("Date"), std::string::npos);
}

}  // namespace

namespace {

// Exactly bytes bytes of UTF-8 without blanks at either end, mixing two-byte letters with ASCII.
std::string TextOfBytes(std::size_t bytes) {
  constexpr std::string_view kPiece = "ação-QR.";  // 10 bytes
  std::string text;
  while (text.size() + kPiece.size() <= bytes) text += kPiece;
  text.append(bytes - text.size(), 'z');
  return text;
}

// At every level a row of exactly the level's byte capacity is written and scans back; one byte
// more is refused in the status bar's words and writes nothing.
TEST(BatchCommandTest, ARowOfExactlyTheCapacityIsWrittenAtEveryLevel) {
  const struct {
    const char* level;
    std::size_t capacity;  // bytes of version 40
  } levels[] = {{"L", 2953}, {"M", 2331}, {"Q", 1663}, {"H", 1273}};
  for (const auto& c : levels) {
    SCOPED_TRACE(c.level);
    TScratchFolder scratch;
    const std::string full = TextOfBytes(c.capacity);
    WriteFile(scratch / "list.txt",
              "\xEF\xBB\xBF"
              "cheio;" +
                  full + "\r\nlongo;" + full + "z\r\n");
    const std::string out = scratch / "out";
    const TRun run = Selvarqr(
        "batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(out) + " --level " + c.level,
        scratch);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "1 file written to " + out + "\n");
    EXPECT_EQ(run.Err,
              "selvarqr batch: row 2 (longo): text too long: " + std::to_string(c.capacity + 1) +
                  " of " + std::to_string(c.capacity) + " bytes; nothing written\n");
    EXPECT_EQ(test_support::ZbarScan(out + "/cheio.jpg"), full);
    EXPECT_FALSE(std::filesystem::exists(out + "/longo.jpg"));
  }
}

// A name is one repeated name however many rows carry it, and its last row's picture stays.
TEST(BatchCommandTest, ANameOnManyRowsIsCountedOnce) {
  TScratchFolder scratch;
  WriteFile(scratch / "list.txt",
            "tres;1\r\ntres;2\r\ntres;3\r\ndois;1\r\nquatro;1\r\ndois;2\r\nquatro;2\r\n"
            "quatro;3\r\nquatro;4\r\num;1\r\n");
  const std::string out = scratch / "out";
  const TRun run =
      Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(out), scratch);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "4 files written to " + out +
                         "\n3 file names repeated: the last row of each was written\n");
  EXPECT_EQ(test_support::ZbarScan(out + "/tres.jpg"), "3");
  EXPECT_EQ(test_support::ZbarScan(out + "/quatro.jpg"), "4");
}

// The shard of a name is part of the command line's contract: machines that share a list must
// agree on it, whatever their char type. It is decided by the bytes of the name in UTF-8.
TEST(BatchCommandTest, EveryMachinePutsEachNameInTheSameShard) {
  const struct {
    const char* name;
    int shard;  // of 3
  } names[] = {{"a", 1},
               {"c", 0},
               {"a\xC3\xA7\xC3\xA3o", 0} /* ação */,
               {"\xE6\x9D\xB1\xE4\xBA\xAC", 2} /* 東京 */,
               {"S\xC3\xA3o Paulo", 0},
               {"\xCE\xA9mega", 2},
               {"\xC3\xA9", 1} /* é */,
               {"\xF0\x9F\x98\x80", 1} /* 😀 */};
  TScratchFolder scratch;
  std::string list = "\xEF\xBB\xBF";
  for (const auto& n : names) list += std::string(n.name) + ";texto\r\n";
  WriteFile(scratch / "list.txt", list);
  for (int shard = 0; shard < 3; ++shard) {
    SCOPED_TRACE(shard);
    const std::string folder = scratch / ("shard" + std::to_string(shard));
    const TRun run = Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(folder) +
                                  " --shard " + std::to_string(shard) + "/3",
                              scratch);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::set<std::string> expected, written;
    for (const auto& n : names) {
      if (n.shard == shard) expected.insert(std::string(n.name) + ".jpg");
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      written.insert(entry.path().filename().string());
    }
    EXPECT_EQ(written, expected);
  }
}

}  // namespace
