#pragma once
// Writing list files (export and the saved list): for each row whose file name and text are both
// non-empty (untested for blanks), file name + separator + text + CR LF. When every character of
// the file is one of Windows-1252, the file is in that code page (ansi_code_page.h) without a
// byte-order mark, as it always was; otherwise, so that nothing typed is lost, and also when those
// bytes would begin like a byte-order mark, it is UTF-8 after the mark EF BB BF, which both
// readers take. Line breaks inside a cell are written as character 11 (line_breaks.h). A NUL or
// a character 26 inside a cell, which would end the file for a reader, is written as "?".

#include <filesystem>
#include <span>
#include <string>

#include "list/list_row.h"

namespace list {

// The bytes of the list file.
std::string FormatListFile(std::span<const TListRow> rows, char16_t separator);

// Export: writes the rows to the file at path as the saved list is written (SaveListFile), so
// that a failed write leaves an existing file whole. Throws TFileError.
void WriteListFile(const std::filesystem::path& path, std::span<const TListRow> rows,
                   char16_t separator);

// The saved list: the rows with ";", replacing the file at path atomically (file_writer.h).
// Throws TFileError, and the old file is then as it was.
void SaveListFile(const std::filesystem::path& path, std::span<const TListRow> rows);

}  // namespace list
