#pragma once
// The columns of a spreadsheet import as the user last chose them, and the columns the import
// dialog opens on for the next file: the remembered ones where that file has them, else the ones
// its look suggests.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "list/spreadsheet_reader.h"

namespace list {

// A column chosen: by the name its header gave it when the file had a header row, else by its
// number (from 1).
struct TRememberedColumn {
  std::u16string Header;  // empty: by Number
  std::size_t Number = 0;

  bool operator==(const TRememberedColumn&) const = default;
};

// How to remember column number (from 1) of a file that reading read.
TRememberedColumn ColumnToRemember(std::size_t number, const TSpreadsheetReading& reading);

// The column (from 1) to open on in a file of fields a record whose header row holds headerNames
// (empty without a header): the remembered one when that file has a column of its header (or,
// remembered by number, when neither has a header and the file has that many fields); else guess,
// or columnByOrder when guess is past the file's fields.
std::size_t StartColumn(const std::optional<TRememberedColumn>& remembered,
                        const std::vector<std::u16string>& headerNames, std::size_t fields,
                        std::size_t guess, std::size_t columnByOrder);

}  // namespace list
