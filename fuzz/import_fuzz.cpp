// The import's reading of arbitrary bytes: byte-order mark, ANSI or UTF decoding, line cutting,
// the per-line UTF-8 repair and the split at the separator.
//
// Input: byte 0 picks the separator (";", "," or Tab), byte 1 the piece size for reading the
// file in pieces and the row limit; the rest is the file.
//
// Properties:
// - reading the file whole or in pieces gives the same rows;
// - no cell holds CR or LF other than the CR LF pairs read back from vertical tabs, nor a
//   vertical tab, nor a NUL; no file name holds the separator; no cell is blank;
// - a reader limited to N rows gives the first N and counts the others;
// - exporting the rows and importing the export gives them back, for every row the format can
//   hold (see CanHold and the byte-order mark below).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/list_row_checks.h"
#include "list/line_breaks.h"
#include "list/list_file_reader.h"
#include "list/list_file_writer.h"
#include "list/separators.h"
#include "text/ansi_code_page.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace {

constexpr std::size_t kControlBytes = 2;
constexpr std::size_t kRowLimits = 8;
constexpr unsigned char kLastAscii = 0x7F;

std::vector<list::TListRow> ReadImport(std::string_view bytes, char16_t separator,
                                       std::size_t pieceSize) {
  fuzz::TRowCollector collector;
  list::TImportRowReader reader(separator, collector.Sink());
  fuzz::FeedInPieces(reader, bytes, pieceSize);
  return collector.Rows;
}

bool EndsListText(std::u16string_view cell) {
  return cell.find(u'\0') != std::u16string_view::npos ||
         cell.find(char16_t{26}) != std::u16string_view::npos;
}

bool HasLoneSurrogate(std::u16string_view cell) {
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const bool high = cell[i] >= 0xD800 && cell[i] <= 0xDBFF;
    const bool low = cell[i] >= 0xDC00 && cell[i] <= 0xDFFF;
    if (high && i + 1 < cell.size() && cell[i + 1] >= 0xDC00 && cell[i + 1] <= 0xDFFF) {
      ++i;
    } else if (high || low) {
      return true;
    }
  }
  return false;
}

// Whether an exported row comes back from the import as it was. It does not when a cell has a
// NUL or a character 26 (written as "?", as they would end the file for one reader or the
// other), a lone surrogate (which a UTF-16 list may hold and UTF-8 cannot), or when the line's
// Windows-1252 bytes are well-formed UTF-8 with a byte above 0x7F: the import's per-line repair,
// made for UTF-8 files without a mark, then reads it as UTF-8. Characters that Windows-1252
// lacks come back: the export is then UTF-8 with its mark.
bool CanHold(const list::TListRow& row, char16_t separator) {
  for (const std::u16string* cell : {&row.FileName, &row.Text}) {
    if (EndsListText(*cell) || HasLoneSurrogate(*cell)) return false;
  }
  std::u16string line = list::MarkLineBreaks(row.FileName);
  line.push_back(separator);
  line += list::MarkLineBreaks(row.Text);
  const std::string bytes = text::Utf16ToAnsi(line);
  const bool highByte = std::any_of(bytes.begin(), bytes.end(), [](char b) {
    return static_cast<unsigned char>(b) > kLastAscii;
  });
  return !(highByte && text::IsWellFormedUtf8(bytes));
}

// A first file name that begins with the bytes of a byte-order mark ("ï»¿", "ÿþ", "þÿ") is
// exported as UTF-8 after its mark, so the import reads it back too.
void CheckExportThenImport(const std::vector<list::TListRow>& rows, char16_t separator) {
  std::vector<list::TListRow> kept;
  for (const list::TListRow& row : rows) {
    if (CanHold(row, separator)) kept.push_back(row);
  }
  const std::string exported = list::FormatListFile(kept, separator);
  FUZZ_CHECK(ReadImport(exported, separator, exported.size() + 1) == kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kControlBytes) return 0;
  const char16_t separator = list::kSeparatorChoices[data[0] % list::kSeparatorChoices.size()];
  const std::size_t pieceSize = std::size_t{data[1]} + 1;
  const std::string_view file(reinterpret_cast<const char*>(data + kControlBytes),
                              size - kControlBytes);

  const std::vector<list::TListRow> rows = ReadImport(file, separator, file.size() + 1);
  FUZZ_CHECK(ReadImport(file, separator, pieceSize) == rows);
  for (const list::TListRow& row : rows) {
    fuzz::CheckReadRow(row, separator);
    FUZZ_CHECK(!text::IsBlank(row.FileName) && !text::IsBlank(row.Text));
    FUZZ_CHECK(row.FileName.find(u'\0') == std::u16string::npos &&
               row.Text.find(u'\0') == std::u16string::npos);
  }
  fuzz::CheckRowLimit<list::TImportRowReader>(rows, file, data[1] % kRowLimits, separator);
  CheckExportThenImport(rows, separator);
  return 0;
}
