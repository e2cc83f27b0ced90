/*
 * Runs list imports, saves and loads against real files in a temporary folder and checks both what
 * lands in the grid and what is reported about it. The usual path is bytes written to disk, a call
 * that fills a TListRows, then the returned TImportResult compared along with cells read back from
 * the grid. That same result is what ImportMessage turns into the Portuguese text for the user,
 * which the parameterised cases at the end compare word for word. Each test makes its own folder
 * and rows, so they share no state and can run in any order.
 */
#include "list/list_file_operations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "files/file_error.h"
#include "list/import_message.h"
#include "list/separators.h"
#include "tests/list/list_test_support.h"

namespace list {
namespace {

using list_test::TTempFolder;
using list_test::WriteBytes;
constexpr int kMark = TListRows::kMarkColumn;
constexpr int kName = TListRows::kFileNameColumn;
constexpr int kText = TListRows::kTextColumn;

// Builds count lines whose numbers run from first to first + count - 1, each with a semicolon
// separator and CR LF. As the number is in both the name and the text, a test can tell which line
// reached a given row.
std::string NumberedLines(int first, int count) {
  std::string bytes;
  for (int i = first; i < first + count; ++i) {
    bytes += "ficheiro" + std::to_string(i) + ";texto para o código " + std::to_string(i) + "\r\n";
  }
  return bytes;
}

// The only line has no semicolon and so gives no row, yet the old row 4 must still go: imClear
// empties the grid once the file has been read, not only when there is something to put in its
// place.
TEST(Import, ClearStartsAtRowOneEvenWhenTheFileHasNoValidLine) {
  TTempFolder folder;
  WriteBytes(folder / "vazio.txt", "sem separador\r\n");
  TListRows rows;
  rows.SetCellEx(kName, 4, u"antigo");
  const TImportResult result = ImportListFile(rows, folder / "vazio.txt", kSemicolon, imClear);
  EXPECT_EQ(result.Imported, 0u);
  EXPECT_EQ(rows.FilledRowCount(), 0u);
}

// The import keeps the rows before a NUL and tells its line, for the message to say so.
TEST(Import, ANulEndsTheImportAndItsLineIsTold) {
  TTempFolder folder;
  // The explicit length is needed because a std::string made from the literal alone would end at
  // the NUL.
  WriteBytes(folder / "nul.txt", std::string("a;1\r\nb;2\r\nc\0;3\r\nd;4\r\n", 18));
  TListRows rows;
  const TImportResult result = ImportListFile(rows, folder / "nul.txt", kSemicolon, imClear);
  EXPECT_EQ(result.Imported, 2u);
  EXPECT_EQ(result.NulLine, 3u);
  EXPECT_EQ(rows.GetCellEx(kName, 2), u"b");
  EXPECT_TRUE(rows.GetCellEx(kName, 3).empty());
}

// The last filled row is found by either column: row 4 has only a text, yet it counts. The two
// lines therefore go to rows 5 and 6, and the empty rows 2 and 3 are not used to fill the gap.
TEST(Import, AppendGoesAfterTheLastFilledRow) {
  TTempFolder folder;
  WriteBytes(folder / "lista.txt", "a,1\r\nb,2\r\n");
  TListRows rows;
  rows.SetCellEx(kName, 1, u"um");
  rows.SetCellEx(kText, 4, u"quatro");
  EXPECT_EQ(ImportListFile(rows, folder / "lista.txt", kComma, imAppend).Imported, 2u);
  EXPECT_EQ(rows.GetCellEx(kName, 5), u"a");
  EXPECT_EQ(rows.GetCellEx(kText, 6), u"2");
  EXPECT_EQ(rows.GetCellEx(kText, 4), u"quatro");
}

TEST(Import, RowsPastTheLastRowAreCounted) {
  TTempFolder folder;
  WriteBytes(folder / "grande.txt", NumberedLines(1, 10005));
  TListRows rows;
  const TImportResult result = ImportListFile(rows, folder / "grande.txt", kSemicolon, imClear);
  // With imClear, line n lands in row n. The grid ends at row 9999, so of 10005 lines the last 6
  // are counted in NotFit, without an error and without overwriting earlier rows.
  EXPECT_EQ(result.Imported, 9999u);
  EXPECT_EQ(result.NotFit, 6u);
  EXPECT_EQ(rows.GetCellEx(kName, 9999), u"ficheiro9999");
}

// A large file costs time and memory only for the rows that fit.
TEST(Import, LargeFileIsCountedNotKept) {
  TTempFolder folder;
  const std::string block = NumberedLines(1, 1000);
  std::string bytes;
  while (bytes.size() < (64u << 20)) bytes += block;
  WriteBytes(folder / "enorme.txt", bytes);
  TListRows rows;
  // One filled cell at row 9990 makes the append start at 9991, which leaves exactly 9 rows (9991
  // to 9999) for a file of over a million lines.
  rows.SetCellEx(kName, 9990, u"cheio");
  const TImportResult result = ImportListFile(rows, folder / "enorme.txt", kSemicolon, imAppend);
  EXPECT_EQ(result.Imported, 9u);
  // The file is a whole number of blocks of 1000 lines, so this quotient times 1000 is its line
  // count. Each line must be counted once, as imported or as not fitting.
  EXPECT_EQ(result.Imported + result.NotFit, bytes.size() / block.size() * 1000);
}

// A line of gigabytes costs neither minutes nor gigabytes: the reading keeps a line's first
// mebibyte, as `selvarqr batch` does, and the grid a text's first 2954 characters, still too
// long for a code; the rows cut are told by their grid rows.
TEST(Import, LongTextsAreCutAndTheirRowsTold) {
  TTempFolder folder;
  // Appended after row 1, the five lines take rows 2 to 6. The lengths test both sides of the
  // limit: 3000 is cut, 2954 fits exactly and must not be reported, and 3 MiB also passes the
  // reader's own line limit. The short last line shows that reading picks up again at the right
  // place after a cut.
  WriteBytes(folder / "longa.txt", "a;curto\r\nb;" + std::string(3000, 'x') + "\r\nc;" +
                                       std::string(2954, 'y') + "\r\nd;" +
                                       std::string(3u << 20, 'z') + "\r\ne;fim\r\n");
  TListRows rows;
  rows.SetCellEx(kName, 1, u"cheio");
  const TImportResult result = ImportListFile(rows, folder / "longa.txt", kSemicolon, imAppend);
  EXPECT_EQ(result.Imported, 5u);
  EXPECT_EQ(result.CutRows, (std::vector<int>{3, 5}));
  EXPECT_EQ(rows.GetCellEx(kText, 2), u"curto");
  EXPECT_EQ(rows.GetCellEx(kText, 3), std::u16string(2954, u'x'));
  EXPECT_EQ(rows.GetCellEx(kText, 4), std::u16string(2954, u'y'));
  EXPECT_EQ(rows.GetCellEx(kText, 5), std::u16string(2954, u'z'));
  EXPECT_EQ(rows.GetCellEx(kName, 6), u"e");
  EXPECT_EQ(ImportMessage(result),
            u"Foram importados 5 códigos.\r\n"
            u"2 textos longos demais ficaram cortados em 2954 caracteres (linhas 3, 5).");
}

// A spreadsheet's quoted field of megabytes (line breaks inside) is cut as a list file's line is,
// instead of held whole in memory and in the grid.
TEST(Import, LongSpreadsheetFieldsAreCutAndTheirRowsTold) {
  TTempFolder folder;
  // The long field has a line break before its closing quote. If the cut lost track of the quotes,
  // "mais" would be taken as a new line and the third record would not arrive in row 3.
  WriteBytes(folder / "longa.csv", "a,curto\r\nb,\"" + std::string(3u << 20, 'z') +
                                       "\r\nmais\"\r\nc,\"" + std::string(2954, 'y') + "\"\r\n");
  TListRows rows;
  const TImportResult result =
      ImportSpreadsheetFile(rows, folder / "longa.csv", TSpreadsheetOptions{}, imClear);
  EXPECT_EQ(result.Imported, 3u);
  EXPECT_EQ(result.CutRows, (std::vector<int>{2}));
  EXPECT_EQ(rows.GetCellEx(kText, 2), std::u16string(2954, u'z'));
  EXPECT_EQ(rows.GetCellEx(kText, 3), std::u16string(2954, u'y'));
}

// Unlike a file with no valid line, a file that is missing or cannot be read leaves the grid alone
// even under imClear. The missing file gives zero counts and the folder throws; the last check
// covers both, as it comes after them.
TEST(Import, MissingFileLeavesTheRowsAndAReadErrorToo) {
  TTempFolder folder;
  TListRows rows;
  rows.SetCellEx(kName, 1, u"fica");
  const TImportResult missing = ImportListFile(rows, folder / "nada.txt", kSemicolon, imClear);
  EXPECT_EQ(missing.Imported + missing.NotFit, 0u);
  EXPECT_THROW(ImportListFile(rows, folder.Path(), kSemicolon, imClear), files::TFileError);
  EXPECT_EQ(rows.GetCellEx(kName, 1), u"fica");
}

// Rows 3 and 7 are complete and come back next to each other. Row 5 has a name but no text and is
// not saved, and the mark on row 3 is lost. The line break inside the text must survive a format
// that holds one row per line.
TEST(SavedList, SaveThenLoadClosesUpTheRowsUnmarked) {
  TTempFolder folder;
  TListRows rows;
  rows.SetCellEx(kName, 3, u"três");
  rows.SetCellEx(kText, 3, u"linha 1\r\nlinha 2");
  rows.SetCellEx(kMark, 3, u"*");
  rows.SetCellEx(kName, 5, u"só nome");
  rows.SetCellEx(kName, 7, u"sete");
  rows.SetCellEx(kText, 7, u"7");
  SaveList(folder / "SvBarcodeB.INI", rows);

  TListRows loaded;
  // A row present before the load: the expected rows hold only the two loaded ones.
  loaded.SetCellEx(kName, 9, u"antes");
  EXPECT_EQ(LoadSavedList(loaded, folder / "SvBarcodeB.INI").Imported, 2u);
  const std::vector<TListRow> expected = {{u"três", u"linha 1\r\nlinha 2"}, {u"sete", u"7"}};
  EXPECT_EQ(loaded.FilledRows(), expected);
  EXPECT_EQ(loaded.MarkedRowCount(), 0u);
}

TEST(SavedList, MissingFileLoadsNothing) {
  TTempFolder folder;
  TListRows rows;
  EXPECT_EQ(LoadSavedList(rows, folder / "SvBarcodeB.INI").Imported, 0u);
  EXPECT_EQ(rows.FilledRowCount(), 0u);
}

// Shows the time of a full import and load in the test log (the target is well under 150 ms).
TEST(SavedList, FullListImportsAndLoadsQuickly) {
  TTempFolder folder;
  WriteBytes(folder / "cheia.txt", NumberedLines(1, 9999));
  TListRows rows;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ImportListFile(rows, folder / "cheia.txt", kSemicolon, imClear).Imported, 9999u);
  const auto imported = std::chrono::steady_clock::now();
  // The grid is already full from the import, so 9999 loaded rows also show that a load replaces
  // the rows; an append would find no room.
  EXPECT_EQ(LoadSavedList(rows, folder / "cheia.txt").Imported, 9999u);
  const auto loaded = std::chrono::steady_clock::now();
  using std::chrono::microseconds;
  // The times are only recorded and not asserted, so a slow machine does not fail the test.
  RecordProperty("import_us", std::chrono::duration_cast<microseconds>(imported - start).count());
  RecordProperty("load_us", std::chrono::duration_cast<microseconds>(loaded - imported).count());
}

// The cases fill Result by position: rows imported, rows that did not fit, the line of the NUL,
// then the cut rows. A change in the order of the fields of TImportResult would change what the
// cases mean. Name becomes the test's suffix, so it must be unique and without spaces.
struct TMessageCase {
  const char* Name;
  TImportResult Result;
  std::u16string_view Message;
};

class ImportMessages : public ::testing::TestWithParam<TMessageCase> {};

TEST_P(ImportMessages, AreVerbatim) {
  EXPECT_EQ(ImportMessage(GetParam().Result), GetParam().Message);
}

// The cases cover each choice of wording. Zero imported blames the file only when nothing failed
// to fit; {0, 3} says just that no code was imported, then gives the 3 lines. Counts of one have
// their own singular forms. Further sentences follow on new lines, with lines that did not fit
// before cut texts. At most ten cut rows are listed: eleven give 1 to 10 and then "…", while the
// count still says 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportMessages,
    ::testing::Values(TMessageCase{"None",
                                   {0, 0},
                                   u"O ficheiro indicado está vazio ou no formato incorreto.\r\n"
                                   u"Nenhum código importado."},
                      TMessageCase{"One", {1, 0}, u"Foi importado UM código."},
                      TMessageCase{"Twelve", {12, 0}, u"Foram importados 12 códigos."},
                      TMessageCase{"OneDidNotFit",
                                   {9999, 1},
                                   u"Foram importados 9999 códigos.\r\n"
                                   u"1 linha não coube na tabela (máximo 9999 linhas)."},
                      TMessageCase{"SomeDidNotFit",
                                   {1, 6},
                                   u"Foi importado UM código.\r\n"
                                   u"6 linhas não couberam na tabela (máximo 9999 linhas)."},
                      TMessageCase{"NoneFitAFullTable",
                                   {0, 3},
                                   u"Nenhum código importado.\r\n"
                                   u"3 linhas não couberam na tabela (máximo 9999 linhas)."},
                      TMessageCase{"OneTextWasCut",
                                   {1, 0, 0, {7}},
                                   u"Foi importado UM código.\r\n"
                                   u"1 texto longo demais ficou cortado em 2954 caracteres "
                                   u"(linha 7)."},
                      TMessageCase{"ElevenTextsWereCutAndSomeDidNotFit",
                                   {20, 2, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                                   u"Foram importados 20 códigos.\r\n"
                                   u"2 linhas não couberam na tabela (máximo 9999 linhas).\r\n"
                                   u"11 textos longos demais ficaram cortados em 2954 caracteres "
                                   u"(linhas 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …)."},
                      TMessageCase{"ANulEndedTheReading",
                                   {2, 0, 3},
                                   u"Foram importados 2 códigos.\r\n"
                                   u"A leitura parou na linha 3: tem um carácter NUL, e as linhas "
                                   u"depois dele não foram lidas."}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace list
