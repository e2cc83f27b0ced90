/*
 * Checks an undo of one level: Remember keeps a state, Undo writes it into the caller's rows and
 * uses it up, and Forget drops it. An Undo with nothing kept returns false and must leave the rows
 * as they were.
 */
#include "list/rows_undo.h"

#include <gtest/gtest.h>

namespace list {
namespace {

constexpr int kName = TListRows::kFileNameColumn;

// Fills all three columns and the last row, so that comparing whole tables shows a lost cell.
TListRows RowsNamed(std::u16string name) {
  TListRows rows;
  rows.SetCellEx(TListRows::kMarkColumn, 3, u"*");
  rows.SetCellEx(kName, 3, std::move(name));
  rows.SetCellEx(TListRows::kTextColumn, TListRows::LastRow, u"último");
  return rows;
}

TEST(RowsUndo, GivesBackTheLastRememberedRowsOnce) {
  TRowsUndo undo;
  TListRows rows = RowsNamed(u"agora");
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_FALSE(undo.Undo(rows));
  EXPECT_TRUE(rows == RowsNamed(u"agora"));

  undo.Remember(RowsNamed(u"antigo"));
  undo.Remember(RowsNamed(u"antes"));  // one level: the newer state wins
  ASSERT_TRUE(undo.Undo(rows));
  EXPECT_TRUE(rows == RowsNamed(u"antes"));
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_FALSE(undo.Undo(rows));
  EXPECT_TRUE(rows == RowsNamed(u"antes"));
}

TEST(RowsUndo, AnotherChangeDropsTheKeptRows) {
  TRowsUndo undo;
  undo.Remember(RowsNamed(u"antes"));
  undo.Forget();
  TListRows rows = RowsNamed(u"depois");
  EXPECT_FALSE(undo.Undo(rows));
  EXPECT_TRUE(rows == RowsNamed(u"depois"));
}

}  // namespace
}  // namespace list
