/*
 * Keeps the grid's data rows in a vector with one element per row, so that a row number is its
 * index plus 1. Cell access by column and row goes through RowOf and CellOf, which throw for a
 * place outside the grid. An import calls PrepareImport first, which may empty the cells, and
 * passes the row it gives to WriteRows. Marks are held apart from file names and texts: writing
 * rows leaves them alone, and only marked rows can be chosen.
 */
#include "list/list_rows.h"

#include <algorithm>
#include <stdexcept>

#include "text/trim.h"

namespace list {
namespace {

void SetMark(std::u16string& markCell, bool marked) {
  if (marked) {
    markCell = std::u16string(TListRows::kMark);
  } else {
    markCell.clear();
  }
}

}  // namespace

TListRows::TListRows() : FRows(LastRow) {}

// A template so that one range check serves const and changing callers: auto& keeps the constness
// of the rows passed in.
template <class TRows>
auto& TListRows::RowOf(TRows& rows, int row) {
  if (row < 1 || row > LastRow) throw std::out_of_range("list row out of range");
  return rows[row - 1];
}

template <class TRowCells>
auto& TListRows::CellOf(TRowCells& cells, int col) {
  switch (col) {
    case kMarkColumn:
      return cells.Mark;
    case kFileNameColumn:
      return cells.Row.FileName;
    case kTextColumn:
      return cells.Row.Text;
  }
  throw std::out_of_range("list column out of range");
}

const std::u16string& TListRows::GetCellEx(int col, int row) const {
  return CellOf(RowOf(FRows, row), col);
}

void TListRows::SetCellEx(int col, int row, std::u16string text) {
  CellOf(RowOf(FRows, row), col) = std::move(text);
}

void TListRows::ClearNormalCells() {
  std::fill(FRows.begin(), FRows.end(), TCells{});
}

void TListRows::ClearCells(int firstCol, int firstRow, int lastCol, int lastRow) {
  // An empty block returns before the range check, so it does not throw even when its corners lie
  // outside the grid.
  if (firstCol > lastCol || firstRow > lastRow) return;
  // Checked before the first change, so that a bad block changes nothing.
  CellOf(RowOf(FRows, firstRow), firstCol);
  // Two corners are enough: the rows and columns between two valid ones are valid too.
  CellOf(RowOf(FRows, lastRow), lastCol);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = firstCol; col <= lastCol; ++col) CellOf(RowOf(FRows, row), col).clear();
  }
}

bool TListRows::ToggleMark(int col, int row) {
  if (col != kMarkColumn || row < 1 || row > LastRow) return false;
  TCells& cells = RowOf(FRows, row);
  if (cells.Row.FileName.empty()) return false;
  SetMark(cells.Mark, cells.Mark != kMark);
  return true;
}

void TListRows::ApplyTudoNada(bool ticked) {
  for (TCells& cells : FRows) {
    if (!cells.Row.FileName.empty()) SetMark(cells.Mark, ticked);
  }
}

bool TListRows::IsFilled(const TCells& cells) {
  return !cells.Row.FileName.empty() || !cells.Row.Text.empty();
}

int TListRows::AppendStartRow() const {
  const auto last = std::find_if(FRows.rbegin(), FRows.rend(), IsFilled);
  // Searching from the end, the distance from last to rend() is the number of the last filled row:
  // with row 5 the last, it is 5 and the result 6. With none filled it is 0 and the result 1.
  return static_cast<int>(FRows.rend() - last) + 1;
}

int TListRows::PrepareImport(TImportMode mode) {
  if (mode == imAppend) return AppendStartRow();
  ClearNormalCells();
  return 1;
}

TRowsWritten TListRows::WriteRows(int startRow, std::span<const TListRow> rows,
                                  std::size_t notFitBefore) {
  if (startRow < 1) throw std::out_of_range("list row out of range");
  // From row 9998 there is room for 2, so 5 rows give Written 2 and NotFit 3, plus notFitBefore. A
  // start past LastRow, as AppendStartRow() gives for a full grid, is allowed and writes nothing;
  // the test also keeps a negative difference from being cast to a huge size.
  const std::size_t room =
      startRow > LastRow ? 0 : static_cast<std::size_t>(LastRow - startRow + 1);
  TRowsWritten result;
  result.Written = std::min(room, rows.size());
  result.NotFit = rows.size() - result.Written + notFitBefore;
  for (std::size_t i = 0; i < result.Written; ++i) FRows[startRow - 1 + i].Row = rows[i];
  return result;
}

std::size_t TListRows::FilledRowCount() const {
  return std::count_if(FRows.begin(), FRows.end(), IsFilled);
}

std::size_t TListRows::MarkedRowCount() const {
  return std::count_if(FRows.begin(), FRows.end(),
                       [](const TCells& cells) { return cells.Mark == kMark; });
}

std::vector<TListRow> TListRows::FilledRows() const {
  std::vector<TListRow> rows;
  for (const TCells& cells : FRows) {
    if (IsFilled(cells)) rows.push_back(cells.Row);
  }
  return rows;
}

std::vector<TListRow> TListRows::ChosenRows() const {
  std::vector<TListRow> rows;
  // Built from ChosenRowNumbers(), so that the two lists match index by index.
  for (const int row : ChosenRowNumbers()) {
    const TCells& cells = RowOf(FRows, row);
    rows.push_back({std::u16string(text::Trim(cells.Row.FileName)),
                    std::u16string(text::Trim(cells.Row.Text))});
  }
  return rows;
}

std::vector<int> TListRows::ChosenRowNumbers() const {
  std::vector<int> numbers;
  for (std::size_t index = 0; index < FRows.size(); ++index) {
    const TCells& cells = FRows[index];
    // Stricter than IsFilled: a marked row whose text is only blanks is counted and saved as
    // filled, but not chosen.
    if (cells.Mark == kMark && !text::Trim(cells.Row.FileName).empty() &&
        !text::Trim(cells.Row.Text).empty()) {
      numbers.push_back(static_cast<int>(index) + 1);
    }
  }
  return numbers;
}

}  // namespace list
