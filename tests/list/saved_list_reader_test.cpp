#include "list/saved_list_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "tests/list/list_test_support.h"

namespace list {
namespace {

using TRows = std::vector<TListRow>;
using namespace std::string_view_literals;

struct TSavedCase {
  const char* Name;
  std::string_view Bytes;
  TRows Rows;
};

class SavedListReading : public ::testing::TestWithParam<TSavedCase> {};

// Whole and one byte at a time must give the same rows: a file is read in pieces. Rows past a
// limit are only counted, and must be the same rows.
TEST_P(SavedListReading, GivesTheRowsWholeAndBytewise) {
  const TSavedCase& c = GetParam();
  for (const std::size_t piece : {c.Bytes.size() + 1, std::size_t{1}}) {
    for (const std::size_t maxRows : {c.Rows.size(), std::size_t{1}}) {
      TRows rows;
      TSavedListRowReader reader(
          [&](std::u16string_view fileName, std::u16string_view text) {
            rows.push_back({std::u16string(fileName), std::u16string(text)});
          },
          maxRows);
      for (std::size_t at = 0; at < c.Bytes.size(); at += piece) {
        reader.Feed(c.Bytes.substr(at, piece));
      }
      reader.Finish();
      const TRows expected(c.Rows.begin(), c.Rows.begin() + std::min(maxRows, c.Rows.size()));
      EXPECT_EQ(rows, expected) << "pieces of " << piece << ", at most " << maxRows;
      EXPECT_EQ(reader.RowsPastLimit(), c.Rows.size() - expected.size());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedListReading,
    ::testing::Values(
        TSavedCase{"CRLF", "a;1\r\nb;2\r\n", {{u"a", u"1"}, {u"b", u"2"}}},
        TSavedCase{"LFAndLastLineWithoutBreak", "a;1\nb;2", {{u"a", u"1"}, {u"b", u"2"}}},
        TSavedCase{"LoneCRIsDropped", "a;x\ry\r\nb\r;2\r", {{u"a", u"xy"}, {u"b", u"2"}}},
        TSavedCase{"Byte26EndsTheFile",
                   "a;1\r\nb;2\x1A"
                   "c;3\r\n",
                   {{u"a", u"1"}, {u"b", u"2"}}},
        TSavedCase{"LeadingSemicolonGivesEmptyName", ";t\r\n", {{u"", u"t"}}},
        TSavedCase{"NoTrimmingNoBlankTest", " ; \r\nx;\r\n", {{u" ", u" "}, {u"x", u""}}},
        TSavedCase{"SkipsLinesWithoutSemicolon", "abc\r\n\r\na,b\r\nc;d", {{u"c", u"d"}}},
        TSavedCase{"SplitAtTheFirstSemicolon", "a;b;c\r\n", {{u"a", u"b;c"}}},
        TSavedCase{"Utf8AfterItsByteOrderMark",
                   "\xEF\xBB\xBF"
                   "a;b\r\n\xC5\x81\xC3\xB3"
                   "d\xC5\xBA;\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80\xC2\xA0"
                   "\xE2\x80\xA8\r\nmau;\xC3(\r\n",
                   {{u"a", u"b"}, {u"Łódź", u"東京 😀\u00A0\u2028"}, {u"mau", u"\uFFFD("}}},
        TSavedCase{"NoOtherByteOrderMark",
                   "\xFF\xFE"
                   "a;b",
                   {{u"ÿþa", u"b"}}},
        TSavedCase{"ShorterThanAByteOrderMark", "\xEF;", {{u"ï", u""}}},
        TSavedCase{"NoNormalisation",
                   "c\xC3\xB3"
                   "digo;\xE9",
                   {{u"cÃ³digo", u"é"}}},
        TSavedCase{"VerticalTabIsALineBreak", "a;one\vtwo\r\n", {{u"a", u"one\r\ntwo"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The file decides how its first bytes EF BB BF are read: as UTF-8's mark only when all the rest
// is well-formed UTF-8; else the file is ANSI throughout, as a Windows-1252 list written by an
// older build or another program, whose first name begins with "ï»¿", always was.
TEST(SavedListReadingFile, AMarkIsUtf8OnlyBeforeWellFormedUtf8) {
  list_test::TTempFolder folder;
  // The ç of the first name begins at the last byte of the first 1 MiB piece.
  const std::string cutAtTheBoundary = std::string((1 << 20) - 4, 'a') + "\xC3\xA7;\xE2\x82\xAC";
  const std::u16string as(std::size_t{(1 << 20) - 4}, u'a');
  const struct {
    const char* Name;
    std::string Bytes;
    TRows Rows;
  } cases[] = {
      {"Windows-1252 beginning like a mark",
       list_test::ReadBytes(list_test::TestData("saved_ansi_beginning_like_a_mark.INI")),
       {{u"ï»¿nome", u"texto"}, {u"Ação", u"Coração €"}}},
      {"UTF-8 after the mark",
       "\xEF\xBB\xBF"
       "a\xC3\xA7\xC3\xA3o;\xE2\x82\xAC\r\n",
       {{u"ação", u"€"}}},
      {"a sequence cut off by the end",
       "\xEF\xBB\xBF"
       "a;b\xC3",
       {{u"ï»¿a", u"bÃ"}}},
      {"ill-formed after byte 26, which ends the file",
       "\xEF\xBB\xBF"
       "\xC3\xA7;1\x1A\xFF",
       {{u"ç", u"1"}}},
      {"sequences across the first piece's end",
       "\xEF\xBB\xBF" + cutAtTheBoundary,
       {{as + u"ç", u"€"}}},
      {"ill-formed only in the second piece",
       "\xEF\xBB\xBF" + cutAtTheBoundary + "\xE9",
       {{u"ï»¿" + as + u"Ã§", u"â‚¬é"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    list_test::WriteBytes(folder / "SvBarcodeB.INI", c.Bytes);
    TRows rows;
    ReadSavedListRows(folder / "SvBarcodeB.INI",
                      [&](std::u16string_view fileName, std::u16string_view text) {
                        rows.push_back({std::u16string(fileName), std::u16string(text)});
                      });
    EXPECT_EQ(rows, c.Rows);
    // Fed byte by byte, the check tells the same.
    TSavedListMarkCheck bytewise;
    for (const char byte : c.Bytes) {
      if (!bytewise.Feed(std::string_view(&byte, 1))) break;
    }
    EXPECT_EQ(bytewise.Result(), SavedListMarkOf(c.Bytes));
  }
}

TEST(SavedListReadingFile, FolderGivesThePlatformMessage) {
  list_test::TTempFolder folder;
  try {
    ReadSavedListRows(folder.Path(), [](std::u16string_view, std::u16string_view) {});
    ADD_FAILURE() << "a folder was read";
  } catch (const files::TFileError& error) {
    EXPECT_STREQ(error.what(), "Is a directory");
  }
}

}  // namespace
}  // namespace list
