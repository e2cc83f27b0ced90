#pragma once
// The list window's file operations over its rows: import, load, export and save. Each throws
// TFileError (what() is the platform's message) when the file cannot be read or written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "list/list_rows.h"
#include "list/spreadsheet_reader.h"

namespace list {

struct TImportResult {
  std::size_t Imported = 0;       // rows written into the grid
  std::size_t NotFit = 0;         // valid rows dropped because they would go past the last data row
  std::size_t NulLine = 0;        // the line where a NUL ended the reading (1-based), 0 for none
  std::vector<int> CutRows = {};  // grid rows of the texts cut to kLongestImportedText
  bool Cancelled = false;         // the progress stopped the reading: nothing was changed
  bool LooksLikeSpreadsheet = false;  // a list-format file that a spreadsheet wrote
  std::optional<TSpreadsheetReading> Sheet = std::nullopt;  // a spreadsheet import: what it found
  int FirstRow = 0;                                         // the grid row of the first row written
  // A spreadsheet import with field columns: the fields of each row written, in their order.
  std::vector<std::vector<std::u16string>> Fields = {};
};

// Told after each piece (1 MiB) the import has read: the bytes read so far and the file's size
// when the reading began. Returning false stops the reading; the import then changes nothing.
using TImportProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Characters of a text that the import keeps: one more than the largest symbol holds (2953 bytes,
// version 40 at level L), so that a cut text is still told too long for a code, and the grid
// never holds gigabytes. Lines are read as `selvarqr batch` reads them, at most their first
// kLongestKeptLine characters.
constexpr std::size_t kLongestImportedText = 2954;

// The import of the file at path ("Importar ficheiro"): the file is read first, so that a read
// error leaves rows untouched; then PrepareImport(mode) and the valid rows from the start row
// on. A path with nothing there imports nothing and leaves rows unchanged; a FIFO, a device or a
// socket is refused at once (TFileError::NotARegularFile). A longer text is cut to
// kLongestImportedText characters and its row told in CutRows.
TImportResult ImportListFile(TListRows& rows, const std::filesystem::path& path, char16_t separator,
                             TImportMode mode, const TImportProgress& onProgress = {});

// The import of a spreadsheet file, as ImportListFile imports a list file: a field keeps its first
// kLongestKeptLine bytes, a longer text is cut and told in CutRows. Throws TFileError and
// TSpreadsheetColumnError, leaving rows as they were.
TImportResult ImportSpreadsheetFile(TListRows& rows, const std::filesystem::path& path,
                                    const TSpreadsheetOptions& options, TImportMode mode);

// "Exportar" as a spreadsheet file (spreadsheet_writer.h), with separator.
void ExportSpreadsheet(const std::filesystem::path& path, const TListRows& rows,
                       char16_t separator);

// The load of the saved list at start-up: a path with nothing there loads nothing; otherwise the
// data cells are emptied and the saved rows fill rows 1 onward. On a read error the rows read
// up to then stay.
TImportResult LoadSavedList(TListRows& rows, const std::filesystem::path& path);

// "Exportar": writes the rows that have a file name and a text, with separator.
void ExportList(const std::filesystem::path& path, const TListRows& rows, char16_t separator);

// The save at "Fechar": as ExportList with ";", replacing the old file atomically.
void SaveList(const std::filesystem::path& path, const TListRows& rows);

// Where the saved list at path is kept before a save that would drop rows: path + ".bak".
std::filesystem::path SavedListBackupPath(const std::filesystem::path& path);

// Copies the saved list at path to SavedListBackupPath(path), atomically. An earlier copy that
// holds other bytes is never replaced: it is renamed first to the first free path + ".bak.1",
// ".bak.2", ... Throws TFileError; the saved list is then not to be replaced.
void BackUpSavedList(const std::filesystem::path& path);

}  // namespace list
