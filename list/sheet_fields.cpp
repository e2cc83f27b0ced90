/*
 * Keeps imported values by grid row, each with a copy of the row's cells, and gives them out only
 * while those cells still match the grid.
 */
#include "list/sheet_fields.h"

namespace list {

void TSheetFields::Imported(std::vector<std::u16string> names, const TListRows& grid, int firstRow,
                            const std::vector<TValues>& values) {
  // Compared before FNames is overwritten; with the same header, rows of earlier imports stay.
  if (names != FNames) Forget();
  FNames = std::move(names);
  for (std::size_t index = 0; index < values.size(); ++index) {
    const int row = firstRow + static_cast<int>(index);
    // The cells are read back from the grid, so the rows must be written there before this call.
    FRows[row] = {{grid.GetCellEx(TListRows::kFileNameColumn, row),
                   grid.GetCellEx(TListRows::kTextColumn, row)},
                  values[index]};
  }
}

void TSheetFields::Forget() {
  FNames.clear();
  FRows.clear();
}

std::optional<TSheetFields::TChosen> TSheetFields::ChosenValues(const TListRows& grid) const {
  if (FNames.empty()) return std::nullopt;
  TChosen chosen{FNames, {}};
  for (const int row : grid.ChosenRowNumbers()) {
    const auto found = FRows.find(row);
    if (found == FRows.end() ||
        found->second.Imported != TListRow{grid.GetCellEx(TListRows::kFileNameColumn, row),
                                           grid.GetCellEx(TListRows::kTextColumn, row)}) {
      // One edited or unknown row withholds the values of all chosen rows.
      return std::nullopt;
    }
    chosen.Values.push_back(found->second.Values);
  }
  return chosen;
}

}  // namespace list
