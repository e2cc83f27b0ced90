#pragma once
// Reading the saved list, by rules of its own: ANSI only (no byte-order mark, no normalisation);
// a line ends at LF or CR LF and every other CR is dropped from its line; byte 26 (0x1A) ends the
// file; a line is split at its first ";" and skipped without one. Nothing is trimmed or tested
// for blanks, so a line that begins with ";" gives a row with an empty file name. Character 11
// is turned back into CR LF (line_breaks.h).

#include <filesystem>
#include <string>
#include <string_view>

#include "list/core/list_row.h"

namespace list {

// The saved list's reading, fed with the file's bytes piece by piece.
class TSavedListRowReader {
 public:
  explicit TSavedListRowReader(TRowSink onRow) : FOnRow(std::move(onRow)) {}

  // Reads the next bytes; returns false once byte 26 has ended the file.
  bool Feed(std::string_view bytes);

  // Ends the file; a last line without a line break gives its row here.
  void Finish();

 private:
  void OnLine();

  TRowSink FOnRow;
  std::u16string FLine, FFileName, FText;
  bool FEnded = false;
};

// Calls onRow for every row of the saved list at path. Throws TFileError when it cannot be read;
// rows given before the failure stay given.
void ReadSavedListRows(const std::filesystem::path& path, const TRowSink& onRow);

}  // namespace list
