// The saved list's reading of arbitrary bytes: ANSI, or UTF-8 after its mark when all the rest is
// well-formed UTF-8 (else ANSI, the mark's bytes included); lines at LF or
// CR LF with every other CR dropped, byte 26 as the end of the file, the split at the first ";".
//
// Input: byte 0 sets the piece size for reading the file in pieces and the row limit; the rest
// is the file.
//
// Properties:
// - reading the file whole or in pieces gives the same rows;
// - no cell holds CR or LF other than the CR LF pairs read back from vertical tabs, nor a
//   vertical tab, nor character 26; no file name holds ";";
// - a reader limited to N rows gives the first N and counts the others;
// - saving the rows and reading the saved list gives them back, for every row the saved list
//   keeps: rows with an empty cell are left out by the save, and a NUL, which the import would
//   take for the end of the text, is saved as "?".

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/list_row_checks.h"
#include "list/list_file_writer.h"
#include "list/saved_list_reader.h"
#include "list/separators.h"

namespace {

constexpr std::size_t kControlBytes = 1;
constexpr std::size_t kRowLimits = 8;
constexpr char16_t kEndOfFileCharacter = 26;

// The reader told how the whole file takes its mark, as the reading of the saved list's file is.
struct TWholeFileReader : list::TSavedListRowReader {
  TWholeFileReader(std::string_view bytes, list::TRowSink onRow,
                   std::size_t maxRows = std::numeric_limits<std::size_t>::max())
      : TSavedListRowReader(std::move(onRow), maxRows, list::SavedListMarkOf(bytes)) {}
};

std::vector<list::TListRow> ReadSavedList(std::string_view bytes, std::size_t pieceSize) {
  fuzz::TRowCollector collector;
  TWholeFileReader reader(bytes, collector.Sink());
  fuzz::FeedInPieces(reader, bytes, pieceSize);
  return collector.Rows;
}

bool IsKeptBySave(const list::TListRow& row) {
  return !row.FileName.empty() && !row.Text.empty() &&
         row.FileName.find(u'\0') == std::u16string::npos &&
         row.Text.find(u'\0') == std::u16string::npos;
}

void CheckSaveThenLoad(const std::vector<list::TListRow>& rows) {
  std::vector<list::TListRow> kept;
  for (const list::TListRow& row : rows) {
    if (IsKeptBySave(row)) kept.push_back(row);
  }
  const std::string saved = list::FormatListFile(kept, list::kSavedListSeparator);
  FUZZ_CHECK(ReadSavedList(saved, saved.size() + 1) == kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kControlBytes) return 0;
  const std::size_t pieceSize = std::size_t{data[0]} + 1;
  const std::string_view file(reinterpret_cast<const char*>(data + kControlBytes),
                              size - kControlBytes);

  const std::vector<list::TListRow> rows = ReadSavedList(file, file.size() + 1);
  FUZZ_CHECK(ReadSavedList(file, pieceSize) == rows);
  for (const list::TListRow& row : rows) {
    fuzz::CheckReadRow(row, list::kSavedListSeparator);
    FUZZ_CHECK(row.FileName.find(kEndOfFileCharacter) == std::u16string::npos &&
               row.Text.find(kEndOfFileCharacter) == std::u16string::npos);
  }
  fuzz::CheckRowLimit<TWholeFileReader>(rows, file, data[0] % kRowLimits, file);
  CheckSaveThenLoad(rows);
  return 0;
}
