#pragma once
// The first rows of a spreadsheet file as an import with given options would give them, for the
// import dialog to show while the user chooses; the file is read until they are found, a few
// tens of mebibytes at most (fields cut as the import cuts them).

#include <cstddef>
#include <filesystem>
#include <vector>

#include "list/list_row.h"
#include "list/spreadsheet_reader.h"

namespace list {

struct TSpreadsheetPreview {
  std::vector<TListRow> Rows;   // the first rows
  TSpreadsheetReading Reading;  // what the start of the file showed: separator, header, columns
};

// Rows: how many at most. Columns must be chosen by number. Throws TFileError when the file
// cannot be read.
TSpreadsheetPreview PreviewSpreadsheet(const std::filesystem::path& path,
                                       const TSpreadsheetOptions& options, std::size_t rows);

}  // namespace list
