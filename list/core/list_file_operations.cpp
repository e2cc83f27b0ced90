/*
 * Moves rows between a TListRows table and list files on disk. An import gathers the rows that fit
 * in a collector and then hands them to WriteRows together, while loading a saved list fills the
 * cells as the rows come in. Export and save pass the filled rows to a writer. Both ways in return
 * an empty result and leave the table alone when nothing stands at the path.
 */
#include "list/core/list_file_operations.h"

#include <vector>

#include "list/core/list_file_reader.h"
#include "list/core/list_file_writer.h"
#include "list/core/saved_list_reader.h"

namespace list {
namespace {

bool NothingThere(const std::filesystem::path& path) {
  std::error_code error;
  return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Keeps the first `room` rows it is given and counts the rest, so that a huge file costs no
// more memory than the rows that fit.
class TRowCollector {
 public:
  explicit TRowCollector(std::size_t room) : FRoom(room) {}

  void Add(std::u16string_view fileName, std::u16string_view text) {
    if (FRows.size() < FRoom) {
      FRows.push_back({std::u16string(fileName), std::u16string(text)});
    } else {
      ++FNotFit;
    }
  }

  const std::vector<TListRow>& Rows() const { return FRows; }
  std::size_t NotFit() const { return FNotFit; }

 private:
  std::size_t FRoom;
  std::vector<TListRow> FRows;
  std::size_t FNotFit = 0;
};

// Both ends count, so a start at LastRow leaves room for one row. A start past LastRow is caught
// first, because a negative difference would become a huge unsigned number.
std::size_t RoomFrom(int startRow) {
  return startRow > TListRows::LastRow ? 0 : TListRows::LastRow - startRow + 1;
}

}  // namespace

TImportResult ImportListFile(TListRows& rows, const std::filesystem::path& path, char16_t separator,
                             TImportMode mode) {
  if (NothingThere(path)) return {};
  TRowCollector collector(RoomFrom(mode == imClear ? 1 : rows.AppendStartRow()));
  ReadImportRows(path, separator, [&](std::u16string_view fileName, std::u16string_view text) {
    collector.Add(fileName, text);
  });
  // The table is prepared only now, after the whole file has been read, so an exception from the
  // reading leaves the rows as they were.
  const TRowsWritten written =
      rows.WriteRows(rows.PrepareImport(mode), collector.Rows(), collector.NotFit());
  return {written.Written, written.NotFit};
}

TImportResult LoadSavedList(TListRows& rows, const std::filesystem::path& path) {
  if (NothingThere(path)) return {};
  int row = rows.PrepareImport(imClear);
  TImportResult result;
  ReadSavedListRows(path, [&](std::u16string_view fileName, std::u16string_view text) {
    // Rows past the last one are counted, not stored, and the reading goes on so that the count
    // covers them too.
    if (row > TListRows::LastRow) {
      ++result.NotFit;
      return;
    }
    rows.SetCellEx(TListRows::kFileNameColumn, row, std::u16string(fileName));
    rows.SetCellEx(TListRows::kTextColumn, row, std::u16string(text));
    ++row;
    ++result.Imported;
  });
  return result;
}

void ExportList(const std::filesystem::path& path, const TListRows& rows, char16_t separator) {
  WriteListFile(path, rows.FilledRows(), separator);
}

void SaveList(const std::filesystem::path& path, const TListRows& rows) {
  SaveListFile(path, rows.FilledRows());
}

}  // namespace list
