#pragma once
// The rows handed over by the list window for the next batch run: entries 0..n-1 hold the chosen
// rows' trimmed file names and texts in row order, every later entry is empty. The program makes
// one and gives it to both windows: the list window's "Fechar" fills it, "Gerar" reads it.

#include <array>
#include <string>
#include <vector>

namespace batch {

constexpr int kBatchCapacity = 10000;

using TBatchArray = std::array<std::u16string, kBatchCapacity>;

struct TBatchHandOver {
  TBatchArray BatchFileNames;
  TBatchArray BatchTexts;
  // The header of the spreadsheet the rows were imported from, and each row's values under it
  // (entry i: row i's); both empty when the rows are not all a spreadsheet's rows as imported.
  std::vector<std::u16string> SheetColumns;
  std::vector<std::vector<std::u16string>> SheetValues;

  // Empties every entry of both arrays and the spreadsheet's values, as before each hand-over and
  // in single mode.
  void ClearBatchArrays() {
    for (std::u16string& name : BatchFileNames) name.clear();
    for (std::u16string& text : BatchTexts) text.clear();
    SheetColumns.clear();
    SheetValues.clear();
  }

  // How many rows a batch run writes: the non-empty file names among all entries.
  int CountBatchRows() const {
    int rows = 0;
    for (const std::u16string& name : BatchFileNames) rows += name.empty() ? 0 : 1;
    return rows;
  }
};

}  // namespace batch
