/*
 * Fills a few cells of a fresh TListRows through Fill, runs one operation and reads back cells,
 * counts or row lists. Data rows run from 1 to TListRows::LastRow and row 0 is refused, so several
 * tests place cells at the very end or ask for cells just outside. No state passes from one test
 * to the next.
 */
#include "list/list_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/list/list_test_support.h"

namespace list {
namespace {

using TRows = std::vector<TListRow>;
constexpr int kMark = TListRows::kMarkColumn;
constexpr int kName = TListRows::kFileNameColumn;
constexpr int kText = TListRows::kTextColumn;

void Fill(TListRows& rows, int row, std::u16string name, std::u16string text,
          std::u16string mark = u"") {
  rows.SetCellEx(kName, row, std::move(name));
  rows.SetCellEx(kText, row, std::move(text));
  rows.SetCellEx(kMark, row, std::move(mark));
}

struct TDoubleClickCase {
  const char* Name;
  int Col;
  int Row;
  std::u16string_view FileName;
  std::u16string_view MarkBefore;
  std::u16string_view MarkAfter;
};

class DoubleClick : public ::testing::TestWithParam<TDoubleClickCase> {};

// Row 5 is the one filled and checked in every case, also when the click falls on row 0, so a
// click that must do nothing is seen to leave its mark alone.
TEST_P(DoubleClick, TogglesOnlyTheMarkOfARowWithAFileName) {
  const TDoubleClickCase& c = GetParam();
  TListRows rows;
  Fill(rows, 5, std::u16string(c.FileName), u"texto", std::u16string(c.MarkBefore));
  // ToggleMark tells whether a mark changed, so the expected result follows from the two marks:
  // "x" to "*" gives true, empty to empty gives false.
  EXPECT_EQ(rows.ToggleMark(c.Col, c.Row), c.MarkBefore != c.MarkAfter);
  EXPECT_EQ(rows.GetCellEx(kMark, 5), c.MarkAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClick,
    ::testing::Values(TDoubleClickCase{"Marks", kMark, 5, u"f", u"", u"*"},
                      TDoubleClickCase{"Unmarks", kMark, 5, u"f", u"*", u""},
                      TDoubleClickCase{"OtherMarkBecomesStar", kMark, 5, u"f", u"x", u"*"},
                      TDoubleClickCase{"BlanksOnlyNameCounts", kMark, 5, u"  ", u"", u"*"},
                      TDoubleClickCase{"EmptyNameDoesNothing", kMark, 5, u"", u"", u""},
                      TDoubleClickCase{"OtherColumnDoesNothing", kName, 5, u"f", u"", u""},
                      TDoubleClickCase{"HeaderRowDoesNothing", kMark, 0, u"f", u"", u""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ListRows, TudoNadaTouchesOnlyRowsWithAFileName) {
  TListRows rows;
  Fill(rows, 1, u"nome", u"texto");
  Fill(rows, 2, u"só nome", u"");
  // Without a file name this row keeps its own star through both calls, which is why the counts
  // are 3 after marking and 1 after unmarking.
  Fill(rows, 3, u"", u"só texto", u"*");
  rows.ApplyTudoNada(true);
  EXPECT_EQ(rows.GetCellEx(kMark, 1), u"*");
  EXPECT_EQ(rows.GetCellEx(kMark, 2), u"*");
  EXPECT_EQ(rows.MarkedRowCount(), 3u);
  rows.ApplyTudoNada(false);
  EXPECT_EQ(rows.GetCellEx(kMark, 1), u"");
  EXPECT_EQ(rows.GetCellEx(kMark, 2), u"");
  EXPECT_EQ(rows.GetCellEx(kMark, 3), u"*");
  EXPECT_EQ(rows.MarkedRowCount(), 1u);
}

TEST(ListRows, PrepareImportClearsOrAppendsAfterTheLastFilledRow) {
  TListRows rows;
  EXPECT_EQ(rows.PrepareImport(imAppend), 1);
  for (int row = 1; row <= 5; ++row) Fill(rows, row, u"f", u"t");
  EXPECT_EQ(rows.PrepareImport(imAppend), 6);
  Fill(rows, 3, u"", u"");
  Fill(rows, 9, u"", u"só texto");  // a gap: appending must not write over row 9
  EXPECT_EQ(rows.PrepareImport(imAppend), 10);
  // Rows 1, 2, 4, 5 and 9 are filled: a text alone makes a row count, and the emptied row 3 no
  // longer does.
  EXPECT_EQ(rows.FilledRowCount(), 5u);

  // A mark is set first so that the count of 0 below shows that clearing takes marks away too.
  rows.SetCellEx(kMark, 1, u"*");
  EXPECT_EQ(rows.PrepareImport(imClear), 1);
  EXPECT_EQ(rows.FilledRowCount(), 0u);
  EXPECT_EQ(rows.MarkedRowCount(), 0u);
}

TEST(ListRows, WritingStopsAtTheLastRowAndCountsTheRest) {
  TListRows rows;
  rows.SetCellEx(kMark, 9995, u"*");
  const TRows imported(15, TListRow{u"f", u"t"});
  // Rows 9990 to 9999 take ten of the 15, five are left over, and the 2 passed as third argument
  // are added to them, which gives 7.
  const TRowsWritten written = rows.WriteRows(9990, imported, 2);
  EXPECT_EQ(written.Written, 10u);
  EXPECT_EQ(written.NotFit, 7u);
  EXPECT_EQ(rows.GetCellEx(kName, TListRows::LastRow), u"f");
  EXPECT_EQ(rows.GetCellEx(kMark, 9995), u"*");  // marks are not written
  EXPECT_EQ(rows.FilledRowCount(), 10u);
  // With the last row filled, the place to append is RowCount, one past the end. WriteRows takes
  // that as a start and reports all 15 rows as not fitting.
  EXPECT_EQ(rows.PrepareImport(imAppend), TListRows::RowCount);
  EXPECT_EQ(rows.WriteRows(TListRows::RowCount, imported).NotFit, 15u);
}

TEST(ListRows, CellsOutsideTheDataAreRefused) {
  TListRows rows;
  EXPECT_THROW(rows.GetCellEx(kText, 0), std::out_of_range);
  EXPECT_THROW(rows.GetCellEx(kText, TListRows::RowCount), std::out_of_range);
  EXPECT_THROW(rows.SetCellEx(4, 1, u"x"), std::out_of_range);
  EXPECT_EQ(rows.GetCellEx(kText, TListRows::LastRow), u"");
}

TEST(ListRows, ClearCellsEmptiesExactlyTheBlock) {
  TListRows rows;
  for (int row = 1; row <= 4; ++row) Fill(rows, row, u"n", u"t", u"*");
  Fill(rows, TListRows::LastRow, u"n", u"t", u"*");
  // Both corners belong to the block: columns mark to name, rows 2 to 3. The text column and rows
  // 1 and 4 lie just outside and must keep their cells.
  rows.ClearCells(kMark, 2, kName, 3);
  for (int row : {2, 3}) {
    EXPECT_EQ(rows.GetCellEx(kMark, row), u"");
    EXPECT_EQ(rows.GetCellEx(kName, row), u"");
    EXPECT_EQ(rows.GetCellEx(kText, row), u"t");
  }
  for (int row : {1, 4}) EXPECT_EQ(rows.GetCellEx(kName, row), u"n");

  rows.ClearCells(kText, TListRows::LastRow, kText, TListRows::LastRow);
  EXPECT_EQ(rows.GetCellEx(kText, TListRows::LastRow), u"");
  EXPECT_EQ(rows.GetCellEx(kName, TListRows::LastRow), u"n");

  rows.ClearCells(kText, 4, kName, 4);  // empty block
  EXPECT_EQ(rows.GetCellEx(kText, 4), u"t");

  // Each block has one bound outside the data: row 0, row RowCount, the column after the text,
  // column 0. The blocks also cover filled cells, so the comparison with this copy shows that
  // bounds are checked before anything is cleared.
  const TListRows before = rows;
  for (auto [firstCol, firstRow, lastCol, lastRow] :
       {std::array{kMark, 0, kText, 1}, std::array{kMark, 1, kText, TListRows::RowCount},
        std::array{kMark, 1, kText + 1, 1}, std::array{0, 1, kText, 1}}) {
    EXPECT_THROW(rows.ClearCells(firstCol, firstRow, lastCol, lastRow), std::out_of_range);
  }
  EXPECT_TRUE(rows == before);
}

// A row is chosen when its mark is exactly a star and both name and text hold more than blanks.
// That drops row 5 (blank text), 6 (no mark), 7 (mark "x") and 8 (blank name). Trimming takes only
// the outer blanks and line breaks, so the break inside row 9's text stays.
TEST(HandOver, ChoosesMarkedCompleteRowsTrimmed) {
  TListRows rows;
  Fill(rows, 2, u"  dois ", u"texto dois", u"*");
  Fill(rows, 5, u"cinco", u" \t\r\n", u"*");
  Fill(rows, 6, u"seis", u"não marcada");
  Fill(rows, 7, u"sete", u"marca errada", u"x");
  Fill(rows, 8, u"   ", u"nome só de brancos", u"*");
  Fill(rows, 9, u"nove", u"\r\nlinha 1\r\nlinha 2\r\n", u"*");
  const TRows expected = {{u"dois", u"texto dois"}, {u"nove", u"linha 1\r\nlinha 2"}};
  EXPECT_EQ(rows.ChosenRows(), expected);
}

// Here the mark plays no part and a row with a text but no name is included, unlike in ChosenRows.
TEST(ListRows, FilledRowsInRowOrder) {
  TListRows rows;
  Fill(rows, 3, u"três", u"3", u"*");
  Fill(rows, 7, u"", u"só texto");
  const TRows expected = {{u"três", u"3"}, {u"", u"só texto"}};
  EXPECT_EQ(rows.FilledRows(), expected);
}

}  // namespace
}  // namespace list
