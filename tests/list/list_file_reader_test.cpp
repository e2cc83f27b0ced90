#include "list/list_file_reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"
#include "files/file_reader.h"
#include "list/separators.h"
#include "tests/list/list_test_support.h"
#include "tests/support/address_sanitizer.h"

namespace list {
namespace {

using list_test::TestData;
using list_test::TTempFolder;
using list_test::WriteBytes;

using TRows = std::vector<TListRow>;

TRowSink Collect(TRows& rows) {
  return [&rows](std::u16string_view fileName, std::u16string_view text) {
    rows.push_back({std::u16string(fileName), std::u16string(text)});
  };
}

struct TImportCase {
  const char* Name;
  std::string_view Bytes;
  TRows Rows;
  char16_t Separator = kSemicolon;
  std::size_t LinesWithoutRow = 0;
  std::size_t NulLine = 0;
};

class ImportReading : public ::testing::TestWithParam<TImportCase> {};

// Whole and one byte at a time must give the same rows: a file is read in pieces. Rows past a
// limit are counted by a shorter way, which must count the same rows.
TEST_P(ImportReading, GivesTheRowsWholeAndBytewise) {
  const TImportCase& c = GetParam();
  TRows whole;
  TImportRowReader wholeReader(c.Separator, Collect(whole));
  wholeReader.Feed(c.Bytes);
  wholeReader.Finish();
  EXPECT_EQ(whole, c.Rows);
  EXPECT_EQ(wholeReader.Reading().LinesWithoutRow, c.LinesWithoutRow);
  EXPECT_EQ(wholeReader.Reading().NulLine, c.NulLine);

  TRows bytewise;
  TImportRowReader bytewiseReader(c.Separator, Collect(bytewise));
  for (const char byte : c.Bytes) bytewiseReader.Feed(std::string_view(&byte, 1));
  bytewiseReader.Finish();
  EXPECT_EQ(bytewise, c.Rows);
  EXPECT_EQ(bytewiseReader.Reading().LinesWithoutRow, c.LinesWithoutRow);
  EXPECT_EQ(bytewiseReader.Reading().NulLine, c.NulLine);

  TRows first;
  TImportRowReader counter(c.Separator, Collect(first), 1);
  counter.Feed(c.Bytes);
  counter.Finish();
  EXPECT_EQ(first.size(), std::min<std::size_t>(c.Rows.size(), 1));
  EXPECT_EQ(counter.RowsPastLimit(), c.Rows.size() - first.size());
  EXPECT_EQ(counter.Reading().LinesWithoutRow, c.LinesWithoutRow);
}

// A line longer than the reader's limit is read as its first characters: its row keeps the
// text's whole length, and the rows after it are read as usual, in every encoding.
TEST(ImportReadingLimit, LongLinesAreCutAndTheirTextLengthKept) {
  using namespace std::string_view_literals;
  const struct {
    const char* name;
    std::string_view bytes;
  } cases[] = {
      {"ansi", "a;123456789\r\nb;2\r\n"},
      {"utf16",
       "\xFF\xFE"
       "a\0;\0"
       "1\0"
       "2\0"
       "3\0"
       "4\0"
       "5\0"
       "6\0"
       "7\0"
       "8\0"
       "9\0\r\0\n\0b\0;\0"
       "2\0"sv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRows rows;
    std::vector<std::size_t> lengths;
    TImportRowReader* reader = nullptr;
    TImportRowReader cutting(
        kSemicolon,
        [&](std::u16string_view fileName, std::u16string_view text) {
          rows.push_back({std::u16string(fileName), std::u16string(text)});
          lengths.push_back(reader->RowTextLength());
        },
        kNoRowLimit, 5);
    reader = &cutting;
    for (const char byte : c.bytes) cutting.Feed(std::string_view(&byte, 1));
    cutting.Finish();
    EXPECT_EQ(rows, (TRows{{u"a", u"123"}, {u"b", u"2"}}));
    EXPECT_EQ(lengths, (std::vector<std::size_t>{9, 1}));
  }
}

using namespace std::string_view_literals;

// The address space the process has mapped now, as /proc/self/statm gives it in pages.
std::size_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Run in a child process: reads the one-line list at path with the command line's line limit
// of 1 MiB and at most 24 MB of address space more than the process has now. Exits with 0 when
// the one row came cut to the limit with its whole length, 1 when memory ran out.
[[noreturn]] void ReadOneLineInLittleMemory(const std::filesystem::path& path,
                                            std::size_t textLength) {
  constexpr std::size_t kKept = std::size_t{1} << 20;
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = MappedBytes() + (std::size_t{24} << 20);
  ::setrlimit(RLIMIT_AS, &limit);
  std::size_t rows = 0, kept = 0, length = 0;
  try {
    TImportRowReader* current = nullptr;
    TImportRowReader reader(
        kSemicolon,
        [&](std::u16string_view, std::u16string_view text) {
          ++rows;
          kept = text.size();
          length = current->RowTextLength();
        },
        kNoRowLimit, kKept);
    current = &reader;
    files::ReadFileChunks(path, [&](std::string_view bytes) { return reader.Feed(bytes); });
    reader.Finish();
  } catch (const std::bad_alloc&) {
    std::_Exit(1);
  }
  std::_Exit(rows == 1 && kept == kKept - 2 && length == textLength ? 0 : 2);
}

// A line of tens of megabytes costs no more memory than the reader's limit, read as bytes
// (ANSI) and decoded (UTF-8). The address-space limit would bind the whole test program, so the
// reading runs in a child process.
TEST(ImportReadingLimit, AOneLineListOfTensOfMegabytesIsReadInBoundedMemory) {
  if (test_support::kAddressSanitizer) {
    GTEST_SKIP() << "an address-space limit stops AddressSanitizer itself";
  }
  constexpr std::size_t kTextLength = std::size_t{40} << 20;
  TTempFolder folder;
  for (const std::string_view mark : {""sv, "\xEF\xBB\xBF"sv}) {
    SCOPED_TRACE(mark.size());
    {
      std::ofstream list(folder / "long.txt", std::ios::binary);
      list << mark << "a;";
      const std::string piece(1 << 20, 'x');
      for (std::size_t written = 0; written < kTextLength; written += piece.size()) list << piece;
    }
    EXPECT_EXIT(ReadOneLineInLittleMemory(folder / "long.txt", kTextLength),
                ::testing::ExitedWithCode(0), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, ImportReading,
    ::testing::Values(
        TImportCase{"CRLF", "a;1\r\nb;2\r\n", {{u"a", u"1"}, {u"b", u"2"}}},
        TImportCase{"LoneLFAndLoneCR", "a;1\nb;2\rc;3", {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}}},
        TImportCase{"LFCRIsTwoBreaks", "a;1\n\rb;2", {{u"a", u"1"}, {u"b", u"2"}}},
        TImportCase{"LastLineWithoutBreak", "a;1\r\nb;2", {{u"a", u"1"}, {u"b", u"2"}}},
        TImportCase{"NulEndsTheText",
                    "a;1\r\nb;2\0c;3\r\n"sv,
                    {{u"a", u"1"}, {u"b", u"2"}},
                    kSemicolon,
                    0,
                    2},
        TImportCase{"NulAtTheStart", "\0a;1"sv, {}, kSemicolon, 0, 1},
        TImportCase{"NulAfterTheLastBreak", "a;1\r\n\0"sv, {{u"a", u"1"}}, kSemicolon, 0, 2},
        TImportCase{"Empty", "", {}}, TImportCase{"ShorterThanAMark", "a;", {}, kSemicolon, 1},
        TImportCase{"VerticalTabIsALineBreakInTheText", "a;one\vtwo\r\n", {{u"a", u"one\r\ntwo"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Encodings, ImportReading,
    ::testing::Values(
        TImportCase{"AnsiWithoutMark",
                    "c\xF3"
                    "digo;\x80 5\r\n",
                    {{u"código", u"€ 5"}}},
        TImportCase{"Utf8WithoutMark",
                    "c\xC3\xB3"
                    "digo;\xE2\x82\xAC 5\r\n",
                    {{u"código", u"€ 5"}}},
        TImportCase{"Utf8WithMark",
                    "\xEF\xBB\xBF"
                    "c\xC3\xB3"
                    "digo;x\r\n",
                    {{u"código", u"x"}}},
        // Only a line that is UTF-8 as a whole is decoded as UTF-8.
        TImportCase{
            "HalfUtf8LineStaysAnsi", "\xC3\xA1;\xE1\r\n\xC3\xA1;x", {{u"Ã¡", u"á"}, {u"á", u"x"}}},
        TImportCase{"Utf16LEWithMark",
                    "\xFF\xFE"
                    "a\0;\0\xE9\0\r\0\n\0b\0;\0c\0"sv,
                    {{u"a", u"é"}, {u"b", u"c"}}},
        TImportCase{"Utf16BEWithMark", "\xFE\xFF\0a\0;\0b"sv, {{u"a", u"b"}}},
        // Every decoded line is normalised, whatever its encoding.
        TImportCase{"Utf16LineOfUtf8Bytes", "\xFF\xFE\xC3\0\xA1\0;\0x\0"sv, {{u"á", u"x"}}},
        TImportCase{"Utf16NulEndsTheText",
                    "\xFF\xFE"
                    "a\0;\0b\0\0\0c\0"sv,
                    {{u"a", u"b"}},
                    kSemicolon,
                    0,
                    1},
        TImportCase{"BadUtf8AfterMark",
                    "\xEF\xBB\xBF"
                    "a;b\xFF"
                    "c\xE2\x82",
                    {{u"a", u"b\uFFFDc\uFFFD"}}},
        TImportCase{"OddLengthUtf16",
                    "\xFF\xFE"
                    "a\0;\0b\0c"sv,
                    {{u"a", u"b\uFFFD"}}},
        TImportCase{"NonAsciiIsNeverBlank",
                    "x;1\r\n\xA0;\x81\r\n\xC2\xA0;x\r\n",
                    {{u"x", u"1"}, {u"\u00A0", u"\u0081"}, {u"\u00A0", u"x"}}},
        TImportCase{"MarkOnly", "\xEF\xBB\xBF", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Splitting, ImportReading,
    ::testing::Values(
        TImportCase{"AtTheFirstSeparator", "a;b;c,d\r\n", {{u"a", u"b;c,d"}}},
        TImportCase{"BlanksAroundTheSeparatorKept", " a\t; b \r\n", {{u" a\t", u" b "}}},
        TImportCase{"Comma", "a,b;c\r\nd;e\r\n", {{u"a", u"b;c"}}, kComma, 1},
        TImportCase{"Tab", "a\tb c\r\nd;e\r\n", {{u"a", u"b c"}}, kTab, 1},
        TImportCase{"SkipsWithoutSeparatorEmptyOrBlank",
                    "none\r\n\r\n;text\r\nname;\r\n \t;text\r\nname; \x01\r\nok;1\r\n",
                    {{u"ok", u"1"}},
                    kSemicolon,
                    5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ImportReadingFile, Utf8WithAndWithoutMarkGiveTheSameRows) {
  const TRows expected = {{u"código1", u"texto para o código um"},
                          {u"ação", u"coração € – “aspas”"}};
  EXPECT_EQ(ReadListFile(TestData("utf8_sem_marca.txt"), kSemicolon), expected);
  EXPECT_EQ(ReadListFile(TestData("utf8_com_marca.txt"), kSemicolon), expected);
  EXPECT_EQ(ReadListFile(TestData("utf16le_com_marca.txt"), kSemicolon), expected);
}

TEST(ImportReadingFile, PiecesOfTheFileDoNotCutCharactersOrLineEnds) {
  // Put a CR LF and a UTF-8 sequence across each boundary of the 1 MiB pieces.
  TTempFolder folder;
  std::string bytes;
  TRows expected;
  for (int i = 0; bytes.size() < (3u << 20); ++i) {
    const std::string name = "n" + std::to_string(i);
    bytes += name + ";\xE2\x82\xAC" + std::string(i % 7, 'x') + "\r\n";
    TListRow row{std::u16string(name.begin(), name.end()), u"€"};
    row.Text.append(i % 7, u'x');
    expected.push_back(std::move(row));
  }
  WriteBytes(folder / "big.txt", bytes);
  EXPECT_EQ(ReadListFile(folder / "big.txt", kSemicolon), expected);
}

TEST(ImportReadingFile, MillionCharacterLine) {
  TTempFolder folder;
  WriteBytes(folder / "long.txt", "a;" + std::string(1'000'000, 'x') + "\r\nb;c");
  const TRows rows = ReadListFile(folder / "long.txt", kSemicolon);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Text.size(), 1'000'000u);
  EXPECT_EQ(rows[1], (TListRow{u"b", u"c"}));
}

// The window looks at a file before it reads it as a list: from its start only, the first line
// of a spreadsheet's export however long the file, and a list, a FIFO or nothing as they are.
TEST(ImportReadingFile, TheLookIsTakenFromTheStartOfTheFile) {
  TTempFolder folder;
  std::string sheet =
      "\xEF\xBB\xBF"
      "C\xC3\xB3"
      "digo;Produto;Pre\xC3\xA7o;URL\r\n";
  while (sheet.size() < 3 * kLookedAtBytes)
    sheet +=
        "A-1;\"A\xC3\xA7\xC3\xBA"
        "car\";1,20;https://a.pt/1\r\n";
  WriteBytes(folder / "produtos.csv", sheet);
  const TSpreadsheetLook look = LookAtListFile(folder / "produtos.csv");
  EXPECT_TRUE(look.Looks);
  EXPECT_EQ(look.HeaderNames,
            (std::vector<std::u16string>{u"Código", u"Produto", u"Preço", u"URL"}));
  EXPECT_EQ(look.TextColumn, 4u);

  WriteBytes(folder / "lista.txt", "foto1;https://a.pt/?x=1\r\nfoto2;https://a.pt/?x=2\r\n");
  EXPECT_FALSE(LookAtListFile(folder / "lista.txt").Looks);
  EXPECT_FALSE(LookAtListFile(folder / "nada.txt").Looks);
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  EXPECT_THROW(LookAtListFile(folder / "fifo"), files::TFileError);
}

TEST(ImportReadingFile, BinaryFileGivesNoCrash) {
  EXPECT_NO_THROW(ReadListFile("/proc/self/exe", kSemicolon));
}

TEST(ImportReadingFile, ErrorsCarryThePlatformMessage) {
  TTempFolder folder;
  try {
    ReadListFile(folder.Path(), kSemicolon);
    ADD_FAILURE() << "a folder was read";
  } catch (const files::TFileError& error) {
    EXPECT_STREQ(error.what(), "Is a directory");
  }
  try {
    ReadListFile(folder / "missing.txt", kSemicolon);
    ADD_FAILURE() << "a missing file was read";
  } catch (const files::TFileError& error) {
    EXPECT_STREQ(error.what(), "No such file or directory");
    EXPECT_EQ(error.Path(), folder / "missing.txt");
  }
}

}  // namespace
}  // namespace list
