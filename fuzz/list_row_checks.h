#pragma once
// Properties shared by the two list-file fuzz targets.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "list/list_row.h"

namespace fuzz {

// Lines are cut at CR and LF, so neither can reach a cell, except as the CR LF pair that a
// vertical tab (the writer's mark for a line break) is read back as.
inline bool HasOnlyRestoredLineBreaks(std::u16string_view cell) {
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == u'\r' && (i + 1 == cell.size() || cell[i + 1] != u'\n')) return false;
    if (cell[i] == u'\n' && (i == 0 || cell[i - 1] != u'\r')) return false;
  }
  return true;
}

constexpr char16_t kLineBreakMark = 11;

// Checks the properties every read row has, whichever reader gave it.
inline void CheckReadRow(const list::TListRow& row, char16_t separator) {
  FUZZ_CHECK(row.FileName.find(separator) == std::u16string::npos);
  for (const std::u16string* cell : {&row.FileName, &row.Text}) {
    FUZZ_CHECK(HasOnlyRestoredLineBreaks(*cell));
    FUZZ_CHECK(cell->find(kLineBreakMark) == std::u16string::npos);
  }
}

// Collects the rows a reader gives into a vector.
struct TRowCollector {
  std::vector<list::TListRow> Rows;

  list::TRowSink Sink() {
    return [this](std::u16string_view fileName, std::u16string_view text) {
      Rows.push_back({std::u16string(fileName), std::u16string(text)});
    };
  }
};

// Feeds bytes to reader in pieces of pieceSize (the last one shorter) as a file read in chunks
// would, stopping where the reader says the text has ended, then finishes it.
template <class TReader>
void FeedInPieces(TReader& reader, std::string_view bytes, std::size_t pieceSize) {
  for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
    if (!reader.Feed(bytes.substr(at, pieceSize))) break;
  }
  reader.Finish();
}

// A reader limited to maxRows gives the first of the unlimited reader's rows and counts the rest.
template <class TReader, class... TArgs>
void CheckRowLimit(const std::vector<list::TListRow>& allRows, std::string_view bytes,
                   std::size_t maxRows, TArgs... readerArgs) {
  TRowCollector limited;
  TReader reader(readerArgs..., limited.Sink(), maxRows);
  FeedInPieces(reader, bytes, bytes.size() + 1);
  const std::size_t given = std::min(maxRows, allRows.size());
  FUZZ_CHECK(limited.Rows.size() == given);
  FUZZ_CHECK(std::equal(limited.Rows.begin(), limited.Rows.end(), allRows.begin()));
  FUZZ_CHECK(reader.RowsPastLimit() == allRows.size() - given);
}

}  // namespace fuzz
