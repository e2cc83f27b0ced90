// --verify and --manifest seen from outside: the files read back, the manifest checked against
// the files with sha256sum and zbarimg, and a file damaged between its writing and its reading
// back (file_damager.cpp preloaded) caught, reported, kept and given status 1.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/sha256sum.h"
#include "tests/support/zbar_scan.h"

namespace {

using test_support::Quoted;
using test_support::Selvarqr;
using test_support::TRun;
using test_support::TScratchFolder;

const std::string kDamager = SELVAR_FILE_DAMAGER;

// The program runs with the damager preloaded; files whose name ends with name are damaged.
std::string Damaging(const std::string& name) {
  // A sanitized build checks that its runtime is loaded first; the damager must come before it.
  return "export SELVAR_DAMAGE_NAME=" + Quoted(name) + " LD_PRELOAD=" + Quoted(kDamager) +
         " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"; ";
}

// One RFC 4180 record without line breaks inside fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The manifest's records, each line checked to end in CR LF.
std::vector<std::vector<std::string>> Records(const std::string& manifest) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(manifest);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.ends_with('\r')) << line;
    if (line.ends_with('\r')) line.pop_back();
    records.push_back(Fields(line));
  }
  return records;
}

// What zbarimg reads in the file; SVG and PDF drawn first by rsvg-convert and pdftoppm, which
// zbarimg's own reading of them needs.
std::string ExternalScan(const std::string& path) {
  const std::string png = path + ".png";
  std::string command;
  if (path.ends_with(".svg")) command = "rsvg-convert " + Quoted(path) + " -o " + Quoted(png);
  if (path.ends_with(".pdf")) {
    command = "pdftoppm -r 150 -png -singlefile " + Quoted(path) + " " + Quoted(path);
  }
  if (command.empty()) return test_support::ZbarScan(path);
  if (std::system(command.c_str()) != 0) return "(" + command + " failed)";
  return test_support::ZbarScan(png);
}

enum TColumn {
  kRow,
  kFile,
  kVersion,
  kLevel,
  kModules,
  kModuleSize,
  kBytes,
  kReadBack,
  kSha256,
  kShown,
  kColumns
};

struct TListRow {
  std::string Name, Text;
};

// Short and long, accents, other scripts, a name with a comma and a quote, every export size.
const std::vector<TListRow> kListRows = {
    {"um", "https://www.selvar.pt/?id=1"},    {"acentos", "Olá, ação — 12,50 €"},
    {"escritas", "Łódź Ωmega 東京 Привет 😀"}, {"nome, \"aspas\"", "x"},
    {"longo", std::string(1200, '7')},        {"v40", std::string(2953, 'z')},
};

std::string ListFile(const TScratchFolder& scratch) {
  std::string list = "\xEF\xBB\xBF";
  for (const TListRow& row : kListRows) list += row.Name + ";" + row.Text + "\r\n";
  const std::string path = scratch / "lista.txt";
  test_support::WriteBytes(path, list);
  return path;
}

// Every format, checked and recorded: each row reads back, and the manifest tells what sha256sum
// and zbarimg, run apart, find in each file, and what zbarimg shows of it without its binary mode
// when that is not the text.
TEST(VerifyCommandTest, EveryFormatReadsBackAndTheManifestAgreesWithTheFiles) {
  TScratchFolder scratch;
  const std::string list = ListFile(scratch);
  for (const char* format : {"jpeg", "png", "svg", "pdf"}) {
    SCOPED_TRACE(format);
    const std::string folder = scratch / format,
                      manifest = scratch / (format + std::string(".csv"));
    const TRun run = Selvarqr("batch " + Quoted(list) + " -o " + Quoted(folder) + " --format " +
                                  format + " --verify --manifest " + Quoted(manifest) + " --jobs 2",
                              scratch);
    EXPECT_EQ(run.Status, 0) << run.Err;
    const auto records = Records(test_support::ReadBytes(manifest));
    ASSERT_EQ(records.size(), kListRows.size());
    int shownOtherwise = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::vector<std::string>& record = records[i];
      ASSERT_EQ(record.size(), kColumns);
      if (format == std::string("png") || format == std::string("jpeg")) {
        const std::string shown = test_support::ZbarShownText(folder + "/" + record[kFile]);
        EXPECT_EQ(record[kShown], shown == kListRows[i].Text ? "" : shown) << i;
      }
      if (!record[kShown].empty()) ++shownOtherwise;
      const std::string path = folder + "/" + record[kFile];
      EXPECT_EQ(record[kRow], std::to_string(i + 1));
      EXPECT_EQ(std::filesystem::path(record[kFile]).stem(), kListRows[i].Name);
      EXPECT_EQ(record[kReadBack], "yes");
      EXPECT_EQ(record[kLevel], "L");
      EXPECT_EQ(record[kSha256], test_support::Sha256Sum(path));
      EXPECT_EQ(ExternalScan(path), kListRows[i].Text);
      EXPECT_EQ(record[kBytes], std::to_string(kListRows[i].Text.size()));
      EXPECT_EQ(std::stoi(record[kModules]), 17 + 4 * std::stoi(record[kVersion]));
    }
    EXPECT_EQ(records.back()[kVersion], "40");
    EXPECT_EQ(run.Out, "6 files written to " + folder + ", 6 read back" +
                           (shownOtherwise == 0 ? std::string()
                                                : " (" + std::to_string(shownOtherwise) +
                                                      " of them shown otherwise by some readers)") +
                           "\n");
  }
}

// With the UTF-8 ECI, dark blue on cream and the level raised, each format still reads back: the
// reader's bytes (zbar in binary mode skips the ECI) are the text's UTF-8, the colours are taken
// to grey, and the manifest tells the level written, not the one asked.
TEST(VerifyCommandTest, EciColoursAndARaisedLevelReadBack) {
  TScratchFolder scratch;
  const std::string list = scratch / "eci.txt";
  // 11 bytes fit version 1 at Q, 16 with the ECI fill it at L.
  const std::vector<TListRow> rows = {{"acentos", "Olá, São Paulo"}, {"ascii", "Hello world"}};
  test_support::WriteBytes(list, "acentos;Olá, São Paulo\nascii;Hello world\n");
  for (const char* format : {"png", "svg", "pdf"}) {
    SCOPED_TRACE(format);
    const std::string folder = scratch / format,
                      manifest = scratch / (format + std::string(".csv"));
    const TRun run =
        Selvarqr("batch " + Quoted(list) + " -o " + Quoted(folder) + " --format " + format +
                     " --eci --boost-level --dark '#1a237e' --light '#fff8dc'"
                     " --verify --manifest " +
                     Quoted(manifest),
                 scratch);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "2 files written to " + folder + ", 2 read back\n");
    const auto records = Records(test_support::ReadBytes(manifest));
    ASSERT_EQ(records.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(records[i].size(), kColumns);
      EXPECT_EQ(records[i][kReadBack], "yes");
      EXPECT_EQ(records[i][kShown], "");
      EXPECT_EQ(records[i][kVersion], "1");
      EXPECT_EQ(ExternalScan(folder + "/" + records[i][kFile]), rows[i].Text);
    }
    EXPECT_EQ(records[0][kLevel], "L");
    EXPECT_EQ(records[1][kLevel], "Q");
  }
}

// The file of one row is damaged after it was written and before it is read back: the run goes
// on, lists that row with its reason, counts it apart, keeps its file, records "no", and ends
// with status 1; whatever the number of jobs.
TEST(VerifyCommandTest, ADamagedFileIsCaughtKeptAndFailsTheRun) {
  TScratchFolder scratch;
  const std::string list = ListFile(scratch);
  for (const char* jobs : {"1", "2"}) {
    SCOPED_TRACE(jobs);
    const std::string folder = scratch / ("saida" + std::string(jobs)),
                      manifest = scratch / "m.csv";
    const TRun run =
        Selvarqr("batch " + Quoted(list) + " -o " + Quoted(folder) + " --eci --verify --manifest " +
                     Quoted(manifest) + " --jobs " + jobs,
                 scratch, Damaging("/escritas.jpg"));
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "6 files written to " + folder + ", 5 read back, 1 not\n");
    EXPECT_TRUE(run.Err.starts_with("selvarqr batch: row 3 (escritas): does not read back: "))
        << run.Err;
    EXPECT_TRUE(run.Err.ends_with("; the file is kept\n")) << run.Err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/escritas.jpg"));
    const auto records = Records(test_support::ReadBytes(manifest));
    ASSERT_EQ(records.size(), kListRows.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i][kReadBack], i == 2 ? "no" : "yes") << i;
    }
  }
}

// Twenty texts with accents, CJK and emoji, read back by batch and sheet: the rows zbarimg shows
// otherwise by default (guessing the character set, as many phone readers do) are counted apart,
// named with what it shows and recorded in the manifest's last column; with --eci, none is.
TEST(VerifyCommandTest, RowsThatGuessingReadersShowOtherwiseAreCountedApartWithoutEci) {
  const std::vector<std::string> texts = {"utm_campaign=verão",
                                          "Açúcar mascavado 1 kg",
                                          "café",
                                          "naïve résumé",
                                          "ação",
                                          "Ελληνικά",
                                          "Привет, мир",
                                          "Łódź",
                                          "Ωmega",
                                          "über straße",
                                          "日本語テキスト",
                                          "中文产品名称",
                                          "東京タワー",
                                          "한국어 텍스트",
                                          "emoji 😀 ok",
                                          "🍕🍺",
                                          "preço: 18,13 €",
                                          "crème brûlée",
                                          "São João",
                                          "Größe ½"};
  TScratchFolder scratch;
  std::string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    list += "r" + std::to_string(i + 1) + ";" + texts[i] + "\n";
  }
  test_support::WriteBytes(scratch / "lista.txt", "\xEF\xBB\xBF" + list);
  const std::string listPath = scratch / "lista.txt";
  for (const std::string eci : {"", " --eci"}) {
    SCOPED_TRACE(eci);
    const std::string folder = scratch / ("png" + eci.substr(std::min<std::size_t>(3, eci.size())));
    const TRun batch =
        Selvarqr("batch " + Quoted(listPath) + " -o " + Quoted(folder) +
                     " --format png --verify --manifest " + Quoted(scratch / "b.csv") + eci,
                 scratch);
    EXPECT_EQ(batch.Status, 0) << batch.Err;
    const auto records = Records(test_support::ReadBytes(scratch / "b.csv"));
    ASSERT_EQ(records.size(), texts.size());
    std::vector<std::string> expected(texts.size());
    std::string named;
    int shownOtherwise = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string shown = test_support::ZbarShownText(folder + "/" + records[i][kFile]);
      if (shown != texts[i]) {
        expected[i] = shown;
        if (++shownOtherwise <= 10) {
          named += (named.empty() ? "row " : ", row ") + std::to_string(i + 1) + " «" + shown + "»";
        }
      }
      EXPECT_EQ(records[i][kShown], expected[i]) << texts[i];
    }
    const TRun sheet = Selvarqr("sheet " + Quoted(listPath) + " -o " + Quoted(scratch / "s.pdf") +
                                    " --verify --manifest " + Quoted(scratch / "s.csv") + eci,
                                scratch);
    EXPECT_EQ(sheet.Status, 0) << sheet.Err;
    const auto labels = Records(test_support::ReadBytes(scratch / "s.csv"));
    ASSERT_EQ(labels.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(labels[i].back(), expected[i]) << i;

    if (eci.empty()) {
      // The list is chosen so that both kinds are there: the test tells them apart.
      EXPECT_GT(shownOtherwise, 10);
      EXPECT_LT(shownOtherwise, 20);
      const std::string counted =
          " (" + std::to_string(shownOtherwise) + " of them shown otherwise by some readers)";
      EXPECT_EQ(batch.Out, "20 files written to " + folder + ", 20 read back" + counted + "\n");
      EXPECT_NE(sheet.Out.find("20 labels read back" + counted + "\n"), std::string::npos)
          << sheet.Out;
      const std::string warning = "warning: " + std::to_string(shownOtherwise) +
                                  " codes read back, but some readers show another text: " + named +
                                  " and " + std::to_string(shownOtherwise - 10) +
                                  " more; --eci marks the text as UTF-8";
      EXPECT_NE(batch.Err.find("selvarqr batch: " + warning), std::string::npos) << batch.Err;
      EXPECT_NE(sheet.Err.find("selvarqr sheet: " + warning), std::string::npos) << sheet.Err;
    } else {
      EXPECT_EQ(shownOtherwise, 0);
      EXPECT_EQ(batch.Out, "20 files written to " + folder + ", 20 read back\n");
      EXPECT_EQ(batch.Err, "");
      EXPECT_EQ(sheet.Err.find("warning: "), std::string::npos) << sheet.Err;
    }
  }
}

// image and jpeg check their one file the same way: "read back" on stdout, or the reason and
// status 1 with the file kept.
TEST(VerifyCommandTest, OneFileCommandsReadTheirFileBack) {
  TScratchFolder scratch;
  for (const std::string command : {"image", "jpeg"}) {
    for (const std::string name : {"codigo.jpg", "codigo.png", "codigo.svg", "codigo.pdf"}) {
      if (command == "jpeg" && name != "codigo.jpg") continue;
      SCOPED_TRACE(command + " " + name);
      const std::string path = scratch / name;
      const std::string arguments = command + " 'Olá 東京' -o " + Quoted(path) + " --verify";
      const TRun good = Selvarqr(arguments, scratch);
      EXPECT_EQ(good.Status, 0) << good.Err;
      EXPECT_EQ(good.Out, path + ": read back\n");
      const TRun damaged = Selvarqr(arguments, scratch, Damaging(name));
      EXPECT_EQ(damaged.Status, 1);
      EXPECT_TRUE(
          damaged.Err.starts_with("selvarqr " + command + ": '" + path + "' does not read back: "))
          << damaged.Err;
      EXPECT_TRUE(std::filesystem::is_regular_file(path));
    }
  }
}

// Without --verify the manifest still records every file and its SHA-256, "not checked"; the
// manifests of the shards of a list, put together, are the manifest of the whole run.
TEST(VerifyCommandTest, ShardManifestsMakeTheWholeRunsManifest) {
  TScratchFolder scratch;
  const std::string list = ListFile(scratch);
  const TRun whole = Selvarqr("batch " + Quoted(list) + " -o " + Quoted(scratch / "todos") +
                                  " --format png --manifest " + Quoted(scratch / "todos.csv"),
                              scratch);
  ASSERT_EQ(whole.Status, 0) << whole.Err;
  EXPECT_EQ(whole.Out, "6 files written to " + scratch / "todos" + "\n");
  std::vector<std::string> joined;
  for (const char* shard : {"0/3", "1/3", "2/3"}) {
    const std::string manifest = scratch / "parte.csv";
    const TRun part =
        Selvarqr("batch " + Quoted(list) + " -o " + Quoted(scratch / "partes") +
                     " --format png --shard " + shard + " --manifest " + Quoted(manifest),
                 scratch);
    ASSERT_EQ(part.Status, 0) << part.Err;
    std::istringstream lines(test_support::ReadBytes(manifest));
    for (std::string line; std::getline(lines, line);) joined.push_back(line);
  }
  std::sort(joined.begin(), joined.end(),
            [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
  std::string together;
  for (const std::string& line : joined) together += line + "\n";
  const std::string manifest = test_support::ReadBytes(scratch / "todos.csv");
  EXPECT_EQ(together, manifest);
  for (const auto& record : Records(manifest)) EXPECT_EQ(record[kReadBack], "not checked");
}

}  // namespace

namespace {

// A manifest that cannot be made stops the run before its first row (status 2, nothing written,
// the list as it was), and so does one that would replace the list or a picture of the run, or is
// no regular file (a FIFO is refused at once: opened, it would wait for a reader). One whose
// bytes do not all reach the disk (a file-size limit) is told at the end, with status 1, and is
// not there: the manifest is put in place whole or not at all.
TEST(VerifyCommandTest, AManifestThatCannotBeWrittenIsTold) {
  TScratchFolder scratch;
  const std::string list = ListFile(scratch);
  const std::string listBytes = test_support::ReadBytes(list);
  ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);
  const struct {
    std::string Manifest, Error;
  } refused[] = {
      {scratch / "nada/m.csv",
       "cannot create the manifest '" + scratch / "nada/m.csv" + "': No such file or directory"},
      {list, "the manifest '" + list + "' is the list itself; name another file"},
      {scratch / "a/../a/um.jpg", "the manifest '" + scratch / "a/../a/um.jpg" +
                                      "' is the picture of a row of this run; name another file"},
      {scratch / "fifo",
       "cannot create the manifest '" + scratch / "fifo" + "': Is a FIFO, not a regular file"},
      {"/dev/full", "cannot create the manifest '/dev/full': Is a device, not a regular file"},
      {scratch.Path().string(),
       "cannot create the manifest '" + scratch.Path().string() + "': Is a directory"},
  };
  for (const auto& manifest : refused) {
    const TRun run = Selvarqr("batch " + Quoted(list) + " -o " + Quoted(scratch / "a") +
                                  " --manifest " + Quoted(manifest.Manifest),
                              scratch, "", "timeout 20 ");
    EXPECT_EQ(run.Status, 2) << manifest.Manifest;
    EXPECT_EQ(run.Err, "selvarqr batch: " + manifest.Error + "\n");
    EXPECT_TRUE(!std::filesystem::exists(scratch / "a") ||
                std::filesystem::is_empty(scratch / "a"));
    EXPECT_EQ(test_support::ReadBytes(list), listBytes);
  }
  std::string many;
  for (int i = 0; i < 60; ++i) many += "r" + std::to_string(i) + ";" + std::to_string(i) + "\r\n";
  test_support::WriteBytes(scratch / "muitas.txt", many);
  const TRun full =
      Selvarqr("batch " + Quoted(scratch / "muitas.txt") + " -o " + Quoted(scratch / "b") +
                   " --format svg --manifest " + Quoted(scratch / "m.csv"),
               scratch, "trap '' XFSZ; ulimit -f 4; ");
  EXPECT_EQ(full.Status, 1);
  EXPECT_EQ(full.Err, "selvarqr batch: the manifest '" + scratch / "m.csv" +
                          "' was not written: File too large\n");
  EXPECT_EQ(full.Out, "60 files written to " + scratch / "b" + "\n");
  EXPECT_FALSE(std::filesystem::exists(scratch / "m.csv"));
}

// Two runs of one list (names repeated, --skip-existing) into one folder at once: each file ends
// as the picture of its name's last row, whichever run wrote it last, since both write the same
// bytes under a temporary name of their own and rename it; the manifests agree with the files.
TEST(VerifyCommandTest, TwoRunsIntoOneFolderLeaveEachFileOfItsOwnRow) {
  TScratchFolder scratch;
  std::string list;
  for (int i = 0; i < 20; ++i) {
    list += "r" + std::to_string(i % 10) + ";" + std::to_string(i) + " " +
            std::string(i * 30, 'a' + i % 26) + "\r\n";
  }
  test_support::WriteBytes(scratch / "lista.txt", list);
  const std::string run = test_support::kSelvarqr + " batch " + Quoted(scratch / "lista.txt") +
                          " -o " + Quoted(scratch / "out") +
                          " --format png --skip-existing --verify --jobs 2 --manifest ";
  const std::string both = run + Quoted(scratch / "1.csv") + " >/dev/null 2>&1 & " + run +
                           Quoted(scratch / "2.csv") + " >/dev/null 2>&1; wait";
  ASSERT_EQ(std::system(both.c_str()), 0);
  for (int i = 10; i < 20; ++i) {
    const std::string path = scratch / ("out/r" + std::to_string(i % 10) + ".png");
    EXPECT_EQ(ExternalScan(path), std::to_string(i) + " " + std::string(i * 30, 'a' + i % 26));
  }
  for (const char* manifest : {"1.csv", "2.csv"}) {
    const auto records = Records(test_support::ReadBytes(scratch / manifest));
    EXPECT_EQ(records.size(), 10u) << manifest;
    for (const auto& record : records) {
      EXPECT_EQ(record[kSha256], test_support::Sha256Sum(scratch / ("out/" + record[kFile])));
      EXPECT_NE(record[kReadBack], "no");
    }
  }
}

}  // namespace
