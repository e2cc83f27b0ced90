#pragma once
// The rows of the list window's grid, without the widget: data rows 1 to 9999, each with
// column 1 (include mark: "*" or empty), column 2 (file name) and column 3 (text).

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "list/list_row.h"

namespace list {

enum TImportMode { imClear, imAppend };  // the "Importação" items "Limpar" and "Adicionar"

struct TRowsWritten {
  std::size_t Written = 0;
  std::size_t NotFit = 0;  // rows that would have gone past the last data row
};

class TListRows {
 public:
  static constexpr int RowCount = 10000;  // header row included
  static constexpr int LastRow = RowCount - 1;
  static constexpr int kMarkColumn = 1;
  static constexpr int kFileNameColumn = 2;
  static constexpr int kTextColumn = 3;
  static constexpr std::u16string_view kMark = u"*";

  TListRows();

  // A cell of column 1..3 and row 1..LastRow; a cell never written is empty. Other places throw
  // std::out_of_range.
  const std::u16string& GetCellEx(int col, int row) const;
  void SetCellEx(int col, int row, std::u16string text);

  // Empties columns 1 to 3 of every data row.
  void ClearNormalCells();

  // Empties the cells of columns firstCol..lastCol in rows firstRow..lastRow (Delete on a
  // selection of the grid), marks included; an empty block (first after last) changes nothing.
  // Throws std::out_of_range, changing nothing, when the block reaches outside columns 1 to 3 or
  // rows 1 to LastRow.
  void ClearCells(int firstCol, int firstRow, int lastCol, int lastRow);

  // The double click on a cell: in column 1 of a data row whose file name is not empty (blanks
  // count), "*" becomes empty and anything else "*". Returns whether the mark changed.
  bool ToggleMark(int col, int row);

  // "Tudo/Nada": ticked marks, cleared unmarks, every row whose file name is not empty; other
  // rows are left as they are.
  void ApplyTudoNada(bool ticked);

  // The first row after the last row whose file name or text is not empty (1 for no such row,
  // RowCount when the last data row is filled): where "Adicionar" puts imported rows, so that
  // they never write over a filled row.
  int AppendStartRow() const;

  // The clear-or-append step: "Limpar" empties the data cells and gives 1, "Adicionar" changes
  // nothing and gives AppendStartRow().
  int PrepareImport(TImportMode mode);

  // Writes file names and texts into rows startRow, startRow + 1, ... (marks untouched); rows
  // that would go past LastRow are dropped and counted, as are the notFitBefore already dropped.
  TRowsWritten WriteRows(int startRow, std::span<const TListRow> rows,
                         std::size_t notFitBefore = 0);

  // Rows whose file name or text is not empty, and rows marked "*" (for the footer).
  std::size_t FilledRowCount() const;
  std::size_t MarkedRowCount() const;

  // File name and text of every row whose file name or text is not empty, in row order: what
  // the list files are written from.
  std::vector<TListRow> FilledRows() const;

  // The hand-over: the rows marked "*" whose trimmed file name and trimmed text are not empty,
  // in row order, trimmed (line breaks inside a text stay).
  std::vector<TListRow> ChosenRows() const;
  // The grid rows (from 1) of ChosenRows(), in its order.
  std::vector<int> ChosenRowNumbers() const;

  friend bool operator==(const TListRows&, const TListRows&) = default;

 private:
  struct TCells {
    std::u16string Mark;
    TListRow Row;

    friend bool operator==(const TCells&, const TCells&) = default;
  };

  static bool IsFilled(const TCells& cells);
  template <class TRows>
  static auto& RowOf(TRows& rows, int row);
  template <class TRowCells>
  static auto& CellOf(TRowCells& cells, int col);

  std::vector<TCells> FRows;  // FRows[0] is data row 1
};

}  // namespace list
