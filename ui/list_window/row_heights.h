#pragma once
// Row heights of the grid that follow the cells' text: a row is as high as its tallest cell's
// lines need, and never lower than the default row height. Only rows with line breaks differ from
// the default, so fitting every row costs one scan of the texts and a resize of the few rows
// whose height really changes (resizing all 10000 rows through the view would cost far more).

#include <vector>

#include "list/list_rows.h"

class QHeaderView;

namespace ui {

class TRowHeights {
 public:
  static constexpr int kDefaultRowHeight = 22;  // also the header row's height

  // rowHeader is the grid's vertical header, every row at the default height; lineSpacing is
  // the height of one line of cell text.
  TRowHeights(QHeaderView& rowHeader, int lineSpacing);

  // The height of a row whose tallest cell shows `lines` lines.
  int HeightFor(int lines) const;
  // The height grid row `row` has now.
  int Height(int row) const { return FHeights[static_cast<std::size_t>(row - 1)]; }

  // Fits grid rows firstRow to lastRow to their text.
  void Fit(const list::TListRows& rows, int firstRow = 1, int lastRow = list::TListRows::LastRow);
  // Makes grid row `row` tall enough for `lines` lines while its cell is being edited; it never
  // shrinks here (the fit after the edit does that).
  void Grow(int row, int lines);

 private:
  void Resize(int row, int height);

  QHeaderView& FRowHeader;
  int FLineSpacing;
  std::vector<int> FHeights;  // FHeights[0] is grid row 1
};

}  // namespace ui
