#pragma once
// The message shown after an import.

#include <string>

#include "list/list_file_operations.h"

namespace list {

// By the number of imported rows: none, "Foi importado UM código." or "Foram importados N
// códigos."; when rows did not fit, a further line (after CR LF) tells how many; when texts were
// cut, a line names their rows (ten at most, then "…"); when a NUL ended the reading, a last line
// tells on which line.
std::u16string ImportMessage(const TImportResult& result);

// The message after loading a saved list with rows past the last one: the import's words for
// the rows loaded and those that did not fit, and that the whole list is kept as backupName
// before it is next saved.
std::u16string SavedListTooLongMessage(const TImportResult& result, std::u16string_view backupName);

}  // namespace list
