#pragma once
// The header of the spreadsheet last imported into the grid, and each of its rows' values under
// it, kept beside the grid so that captions can name any column. A row's values count only while
// its file name and text are still those it was imported with: an edit, a Delete, an undo or
// another import that changes the row leaves it without them.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "list/list_rows.h"

namespace list {

class TSheetFields {
 public:
  using TValues = std::vector<std::u16string>;

  // The rows of grid from firstRow on were just imported from a spreadsheet whose header is
  // names, with values (one entry a row, in names' order). After rows of a spreadsheet with the
  // same header they join them; else they replace whatever was kept.
  void Imported(std::vector<std::u16string> names, const TListRows& grid, int firstRow,
                const std::vector<TValues>& values);
  // A plain list, or a spreadsheet without a header, was imported: nothing is known any more.
  void Forget();

  // The values of grid's chosen rows (ChosenRows' order), with the header's names; nothing when
  // no header is kept or a chosen row is not a spreadsheet's row as imported.
  struct TChosen {
    std::vector<std::u16string> Names;
    std::vector<TValues> Values;
  };
  std::optional<TChosen> ChosenValues(const TListRows& grid) const;

 private:
  struct TRow {
    TListRow Imported;  // the row's cells as the import wrote them
    TValues Values;
  };

  std::vector<std::u16string> FNames;
  std::map<int, TRow> FRows;  // by grid row
};

}  // namespace list
