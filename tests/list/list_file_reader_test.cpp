#include "list/list_file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "list/separators.h"
#include "tests/list/list_test_support.h"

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

  TRows bytewise;
  TImportRowReader bytewiseReader(c.Separator, Collect(bytewise));
  for (const char byte : c.Bytes) bytewiseReader.Feed(std::string_view(&byte, 1));
  bytewiseReader.Finish();
  EXPECT_EQ(bytewise, c.Rows);

  TRows first;
  TImportRowReader counter(c.Separator, Collect(first), 1);
  counter.Feed(c.Bytes);
  counter.Finish();
  EXPECT_EQ(first.size(), std::min<std::size_t>(c.Rows.size(), 1));
  EXPECT_EQ(counter.RowsPastLimit(), c.Rows.size() - first.size());
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    LineEnds, ImportReading,
    ::testing::Values(
        TImportCase{"CRLF", "a;1\r\nb;2\r\n", {{u"a", u"1"}, {u"b", u"2"}}},
        TImportCase{"LoneLFAndLoneCR", "a;1\nb;2\rc;3", {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}}},
        TImportCase{"LFCRIsTwoBreaks", "a;1\n\rb;2", {{u"a", u"1"}, {u"b", u"2"}}},
        TImportCase{"LastLineWithoutBreak", "a;1\r\nb;2", {{u"a", u"1"}, {u"b", u"2"}}},
        TImportCase{"NulEndsTheText", "a;1\r\nb;2\0c;3\r\n"sv, {{u"a", u"1"}, {u"b", u"2"}}},
        TImportCase{"NulAtTheStart", "\0a;1"sv, {}}, TImportCase{"Empty", "", {}},
        TImportCase{"ShorterThanAMark", "a;", {}},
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
                    {{u"a", u"b"}}},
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
        TImportCase{"Comma", "a,b;c\r\nd;e\r\n", {{u"a", u"b;c"}}, kComma},
        TImportCase{"Tab", "a\tb c\r\nd;e\r\n", {{u"a", u"b c"}}, kTab},
        TImportCase{"SkipsWithoutSeparatorEmptyOrBlank",
                    "none\r\n\r\n;text\r\nname;\r\n \t;text\r\nname; \x01\r\nok;1\r\n",
                    {{u"ok", u"1"}}}),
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
