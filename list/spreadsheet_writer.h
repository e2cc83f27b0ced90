#pragma once
// Writing the rows as a spreadsheet file, for the round trip through LibreOffice, Excel or Google
// Sheets: UTF-8 after the mark EF BB BF (without it Excel reads the bytes as its code page), a
// header row FICHEIRO, TEXTO that the reader recognises, then a record for each row whose file
// name and text are both non-empty, CR LF after every record. A field is quoted, its quotes
// doubled, when it holds the separator, a quote, CR or LF, or begins or ends with a blank, which
// some programs would otherwise trim. A NUL, which would end the file for a reader, is written
// as "?".

#include <filesystem>
#include <span>
#include <string>

#include "list/list_row.h"

namespace list {

std::string FormatSpreadsheet(std::span<const TListRow> rows, char16_t separator);

// Replaces the file at path atomically (files/file_writer.h). Throws TFileError.
void WriteSpreadsheetFile(const std::filesystem::path& path, std::span<const TListRow> rows,
                          char16_t separator);

}  // namespace list
