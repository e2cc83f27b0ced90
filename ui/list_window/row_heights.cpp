/*
 * Keeps a copy of each grid row's height in step with the view's vertical header: Fit and Grow
 * both change heights through Resize.
 */
#include "ui/list_window/row_heights.h"

#include <QHeaderView>
#include <algorithm>

#include "ui/list_window/cell_text.h"

namespace ui {
namespace {

constexpr int kCellVerticalPadding = 6;  // above and below the text together

int RowLineCount(const list::TListRows& rows, int row) {
  return std::max(CellLineCount(rows.GetCellEx(list::TListRows::kFileNameColumn, row)),
                  CellLineCount(rows.GetCellEx(list::TListRows::kTextColumn, row)));
}

}  // namespace

TRowHeights::TRowHeights(QHeaderView& rowHeader, int lineSpacing)
    : FRowHeader(rowHeader),
      FLineSpacing(lineSpacing),
      FHeights(list::TListRows::LastRow, kDefaultRowHeight) {}

int TRowHeights::HeightFor(int lines) const {
  // With a line spacing of 15, one line needs 21 and gets the default 22; two lines get 36.
  return std::max(kDefaultRowHeight, lines * FLineSpacing + kCellVerticalPadding);
}

void TRowHeights::Fit(const list::TListRows& rows, int firstRow, int lastRow) {
  for (int row = firstRow; row <= lastRow; ++row) Resize(row, HeightFor(RowLineCount(rows, row)));
}

void TRowHeights::Grow(int row, int lines) {
  const int height = HeightFor(lines);
  if (height > Height(row)) Resize(row, height);
}

void TRowHeights::Resize(int row, int height) {
  int& current = FHeights[static_cast<std::size_t>(row - 1)];
  // Skipping equal heights spares the header a resize, but relies on it really having the recorded
  // height, hence the default heights required at construction.
  if (current == height) return;
  current = height;
  FRowHeader.resizeSection(row - 1, height);
}

}  // namespace ui
