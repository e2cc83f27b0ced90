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
