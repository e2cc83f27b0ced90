// The spreadsheet reading of arbitrary bytes: libcsv's quoting steered through malformed fields,
// the separator's and the header's detection, the columns, the cut of long fields, the decoding.
//
// Input: byte 0 picks the separator (detected, ";", "," or Tab) and whether the header is
// detected, byte 1 the piece size for reading in pieces, byte 2 the two columns; the rest is the
// file.
//
// Properties:
// - reading the file whole or in pieces gives the same rows and the same findings;
// - no file name or text is blank, no cell holds a NUL, and every line break is CR LF;
// - a field keeps at most the limit's bytes, however the bytes come (twice as many UTF-16 units,
//   when every byte is a lone line break that becomes CR LF);
// - at most 10 malformed lines are told, in the order of the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/list_row_checks.h"
#include "list/spreadsheet_reader.h"
#include "text/trim.h"

namespace {

constexpr std::size_t kControlBytes = 3;
constexpr std::size_t kFieldLimit = 4096;
constexpr char16_t kSeparators[] = {0, u';', u',', u'\t'};

struct TRead {
  std::vector<list::TListRow> Rows;
  list::TSpreadsheetReading Reading;
};

TRead Read(std::string_view bytes, const list::TSpreadsheetOptions& options,
           std::size_t pieceSize) {
  TRead read;
  list::TSpreadsheetReader reader(
      options,
      [&](std::u16string_view name, std::u16string_view text) {
        read.Rows.push_back({std::u16string(name), std::u16string(text)});
      },
      list::kNoRowLimit, kFieldLimit);
  for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
    if (!reader.Feed(bytes.substr(at, pieceSize))) break;
  }
  reader.Finish();
  read.Reading = reader.Reading();
  return read;
}

bool HasOnlyCrLf(std::u16string_view cell) {
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == u'\n') return false;
    if (cell[i] == u'\r') {
      if (i + 1 == cell.size() || cell[i + 1] != u'\n') return false;
      ++i;
    }
  }
  return true;
}

void CheckRow(const list::TListRow& row) {
  for (const std::u16string* cell : {&row.FileName, &row.Text}) {
    FUZZ_CHECK(!text::IsBlank(*cell));
    FUZZ_CHECK(cell->find(u'\0') == std::u16string::npos);
    FUZZ_CHECK(HasOnlyCrLf(*cell));
    FUZZ_CHECK(cell->size() <= 2 * kFieldLimit);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kControlBytes) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + kControlBytes,
                               size - kControlBytes);
  list::TSpreadsheetOptions options;
  if (const char16_t separator = kSeparators[data[0] % 4]; separator != 0) {
    options.Separator = separator;
  }
  if (data[0] & 0x10) options.Header = (data[0] & 0x20) != 0;
  options.NameColumn = list::TColumnChoice::ByNumber(1 + data[2] % 3);
  options.TextColumn = list::TColumnChoice::ByNumber(1 + (data[2] >> 4) % 3);
  const std::size_t pieceSize = 1 + data[1] % 17;

  TRead whole, pieces;
  try {
    whole = Read(bytes, options, bytes.size() + 1);
  } catch (const list::TSpreadsheetColumnError&) {
    FUZZ_CHECK(false);  // columns chosen by number are never refused
  }
  pieces = Read(bytes, options, pieceSize);
  FUZZ_CHECK(whole.Rows == pieces.Rows);
  FUZZ_CHECK(whole.Reading.Separator == pieces.Reading.Separator);
  FUZZ_CHECK(whole.Reading.Header == pieces.Reading.Header);
  FUZZ_CHECK(whole.Reading.MalformedLines == pieces.Reading.MalformedLines);
  FUZZ_CHECK(whole.Reading.NulLine == pieces.Reading.NulLine);
  for (const list::TListRow& row : whole.Rows) CheckRow(row);
  const std::vector<std::size_t>& lines = whole.Reading.MalformedLines;
  FUZZ_CHECK(lines.size() <= list::kMaxToldLines);
  FUZZ_CHECK(std::is_sorted(lines.begin(), lines.end()));
  FUZZ_CHECK(std::all_of(lines.begin(), lines.end(), [](std::size_t line) { return line > 0; }));
  return 0;
}
