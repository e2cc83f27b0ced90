/*
 * Carries rows between the table and list, spreadsheet and saved-list files, and keeps backups of
 * the saved list. Both imports work in the same order: read the file into memory, finish the
 * reader, prepare the table, write the rows, then turn the noted indices into row numbers. Until
 * the table is prepared, an error leaves it untouched. Loading a saved list writes straight into
 * the cells instead, after clearing them.
 */
#include "list/list_file_operations.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/file_reader.h"
#include "files/file_writer.h"
#include "list/list_file_reader.h"
#include "list/list_file_writer.h"
#include "list/saved_list_reader.h"
#include "list/spreadsheet_writer.h"

namespace list {
namespace {

constexpr const char* kBackupSuffix = ".bak";

// Looks at a symbolic link itself, not at its target, so a link that leads nowhere still counts as
// something there. This keeps FreeNumberedPath from choosing a name that such a link holds.
bool NothingThere(const std::filesystem::path& path) {
  std::error_code error;
  return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string WholeFile(const std::filesystem::path& path) {
  std::string bytes;
  files::ReadFileChunks(path, [&](std::string_view chunk) {
    bytes.append(chunk);
    return true;
  });
  return bytes;
}

// path + ".1", ".2", ... : the first of them with nothing there.
std::filesystem::path FreeNumberedPath(const std::filesystem::path& path) {
  // With ".1" and ".2" taken the result ends in ".3"; a gap left by a removed copy is filled
  // first.
  for (int number = 1;; ++number) {
    std::filesystem::path numbered = path;
    numbered += '.';
    numbered += std::to_string(number);
    if (NothingThere(numbered)) return numbered;
  }
}

// Counts both ends, so a start at LastRow gives 1. The test keeps a start beyond it from turning a
// negative difference into a huge count.
std::size_t RoomFrom(int startRow) {
  return startRow > TListRows::LastRow ? 0 : TListRows::LastRow - startRow + 1;
}

}  // namespace

TImportResult ImportListFile(TListRows& rows, const std::filesystem::path& path, char16_t separator,
                             TImportMode mode, const TImportProgress& onProgress) {
  // Nothing at the path leaves the table as it is, even in the mode that clears it.
  if (NothingThere(path)) return {};
  // Read first, so that a read error leaves the rows as they were.
  std::vector<TListRow> imported;
  // Indices are noted because the row numbers depend on the start row, which PrepareImport gives
  // only later.
  std::vector<std::size_t> cut;  // indices into imported
  // The row callback has to ask the reader about the current row, but is itself an argument of
  // that reader's constructor. The pointer is set before the first byte is fed, and so before any
  // row arrives.
  const TImportRowReader* current = nullptr;
  TImportRowReader reader(
      separator,
      [&](std::u16string_view fileName, std::u16string_view text) {
        if (current->RowTextLength() > kLongestImportedText) {
          // Noted before the row is added, so the size is the index the row is about to get.
          cut.push_back(imported.size());
          text = text.substr(0, kLongestImportedText);
        }
        imported.push_back({std::u16string(fileName), std::u16string(text)});
      },
      RoomFrom(mode == imClear ? 1 : rows.AppendStartRow()), kLongestKeptLine);
  current = &reader;
  // A size that cannot be told is no error here: onProgress then gets the bytes read so far as the
  // total too.
  std::error_code noSize;
  const std::uintmax_t total = std::filesystem::file_size(path, noSize);
  std::uint64_t done = 0;
  bool cancelled = false;
  // A FIFO or a device is refused at once: opening one could keep the window waiting.
  files::ReadFileChunks(
      path,
      [&](std::string_view bytes) {
        done += bytes.size();
        // When the reader wants no more, the reading ends without asking onProgress; cancelled
        // stays false and the rows read so far are imported.
        if (!reader.Feed(bytes)) return false;
        // An empty onProgress is never called, and such an import cannot be cancelled.
        cancelled = onProgress && !onProgress(done, noSize ? done : total);
        return !cancelled;
      },
      files::TFileKinds::kRegularOnly);
  // Leaves before PrepareImport, so a cancelled import changes nothing in the table.
  if (cancelled) return {.Cancelled = true};
  // The last line may have no line end and gives its row only here, so this must come before the
  // rows are written and the reading's figures are taken.
  reader.Finish();
  const TListReading reading = reader.Reading();
  const int startRow = rows.PrepareImport(mode);
  const TRowsWritten written = rows.WriteRows(startRow, imported, reading.RowsPastLimit);
  TImportResult result{written.Written, written.NotFit, reading.NulLine, {}};
  result.LooksLikeSpreadsheet = reading.LooksLikeSpreadsheet;
  for (const std::size_t index : cut) {
    // With a start at row 5, index 2 is row 7. A cut text whose row did not fit is in no row and
    // is not named.
    if (index < written.Written) result.CutRows.push_back(startRow + static_cast<int>(index));
  }
  return result;
}

TImportResult ImportSpreadsheetFile(TListRows& rows, const std::filesystem::path& path,
                                    const TSpreadsheetOptions& options, TImportMode mode) {
  if (NothingThere(path)) return {};
  std::vector<TListRow> imported;
  std::vector<std::vector<std::u16string>> fields;  // of imported, with field columns
  std::vector<std::size_t> cut;                     // indices into imported
  const TSpreadsheetReader* current = nullptr;
  // A field of hundreds of megabytes is kept cut, as the list import keeps a line: memory stays
  // flat, and the text still reads as too long for a code.
  TSpreadsheetReader reader(
      options,
      [&](std::u16string_view fileName, std::u16string_view text) {
        if (current->RowTextLength() > kLongestImportedText) {
          cut.push_back(imported.size());
          text = text.substr(0, kLongestImportedText);
        }
        imported.push_back({std::u16string(fileName), std::u16string(text)});
        // Taken along with the row, while the reader still stands on it, so that fields and
        // imported share their indices.
        if (!options.FieldColumns.empty()) fields.push_back(current->FieldValues());
      },
      RoomFrom(mode == imClear ? 1 : rows.AppendStartRow()), kLongestKeptLine);
  current = &reader;
  files::ReadFileChunks(
      path, [&](std::string_view bytes) { return reader.Feed(bytes); },
      files::TFileKinds::kRegularOnly);
  reader.Finish();
  const TSpreadsheetReading reading = reader.Reading();
  // As in ImportListFile, the table is touched only after the whole file has been read.
  const int startRow = rows.PrepareImport(mode);
  const TRowsWritten written = rows.WriteRows(startRow, imported, reading.RowsPastLimit);
  TImportResult result{written.Written, written.NotFit, reading.NulLine};
  for (const std::size_t index : cut) {
    if (index < written.Written) result.CutRows.push_back(startRow + static_cast<int>(index));
  }
  result.Sheet = reading;
  result.FirstRow = startRow;
  // Values of rows that did not fit are dropped, so Fields[i] belongs to row FirstRow + i. Without
  // field columns the list is empty, and the minimum keeps resize from filling it with empty
  // entries.
  fields.resize(std::min(fields.size(), written.Written));
  result.Fields = std::move(fields);
  return result;
}

void ExportSpreadsheet(const std::filesystem::path& path, const TListRows& rows,
                       char16_t separator) {
  WriteSpreadsheetFile(path, rows.FilledRows(), separator);
}

TImportResult LoadSavedList(TListRows& rows, const std::filesystem::path& path) {
  if (NothingThere(path)) return {};
  // The old rows are gone before the first new one is read, so a read error leaves the rows loaded
  // up to then.
  int row = rows.PrepareImport(imClear);
  TImportResult result;
  // The reader is given the limit and returns the number of rows beyond it, so the callback needs
  // no check of its own against LastRow.
  result.NotFit = ReadSavedListRows(
      path,
      [&](std::u16string_view fileName, std::u16string_view text) {
        rows.SetCellEx(TListRows::kFileNameColumn, row, std::u16string(fileName));
        rows.SetCellEx(TListRows::kTextColumn, row, std::u16string(text));
        ++row;
        ++result.Imported;
      },
      TListRows::LastRow);
  return result;
}

void ExportList(const std::filesystem::path& path, const TListRows& rows, char16_t separator) {
  WriteListFile(path, rows.FilledRows(), separator);
}

void SaveList(const std::filesystem::path& path, const TListRows& rows) {
  SaveListFile(path, rows.FilledRows());
}

std::filesystem::path SavedListBackupPath(const std::filesystem::path& path) {
  std::filesystem::path backup = path;
  // The suffix is added to the whole name, extension included: "a.txt" becomes "a.txt.bak".
  backup += kBackupSuffix;
  return backup;
}

// Copies the saved list as bytes, so rows that the table has no room for are kept too. The list
// must still be complete on disk, so this has to run before SaveList writes to the same path.
void BackUpSavedList(const std::filesystem::path& path) {
  const std::string bytes = WholeFile(path);
  const std::filesystem::path backup = SavedListBackupPath(path);
  std::error_code error;
  if (std::filesystem::is_regular_file(backup, error)) {
    // The same bytes are already kept, so repeated calls do not pile up numbered copies.
    if (WholeFile(backup) == bytes) return;
    // An earlier copy of other rows (another window's, another day's) is kept, never replaced.
    const std::filesystem::path earlier = FreeNumberedPath(backup);
    // The earlier copy moves aside before the new one is written; if that fails, the error is
    // thrown and the earlier copy stays in place.
    if (::rename(backup.c_str(), earlier.c_str()) != 0) throw files::TFileError(errno, backup);
  }
  files::WriteFileAtomically(backup, bytes);
}

}  // namespace list
