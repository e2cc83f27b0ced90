#include "list/list_file_writer.h"

#include <algorithm>

#include "files/file_writer.h"
#include "list/line_breaks.h"
#include "list/separators.h"
#include "text/ansi_code_page.h"
#include "text/byte_order_mark.h"
#include "text/utf8.h"

namespace list {
namespace {

constexpr std::string_view kCRLF = "\r\n";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Characters that end the text for a list reader: NUL for the import, 26 for the saved list.
constexpr bool EndsListText(char16_t c) {
  return c == 0 || c == 26;
}

bool IsWritten(const TListRow& row) {
  return !row.FileName.empty() && !row.Text.empty();
}

}  // namespace

std::string FormatListFile(std::span<const TListRow> rows, char16_t separator) {
  const bool ansi = std::all_of(rows.begin(), rows.end(), [](const TListRow& row) {
    return !IsWritten(row) || (text::FitsAnsi(row.FileName) && text::FitsAnsi(row.Text));
  });
  std::string bytes = ansi ? "" : std::string(kUtf8Mark);
  std::u16string line;
  for (const TListRow& row : rows) {
    if (!IsWritten(row)) continue;
    line = MarkLineBreaks(row.FileName);
    line.push_back(separator);
    line += MarkLineBreaks(row.Text);
    std::replace_if(line.begin(), line.end(), EndsListText, u'?');
    if (ansi) {
      text::AppendUtf16AsAnsi(line, bytes);
    } else {
      bytes += text::EncodeUtf8(line);
    }
    bytes.append(kCRLF);
  }
  // Bytes that a reader would take for a byte-order mark ("ï»¿", "ÿþ" or "þÿ" at the start).
  if (ansi && text::DetectByteOrderMark(bytes).Length > 0) {
    std::string marked(kUtf8Mark);
    marked += text::EncodeUtf8(text::AnsiToUtf16(bytes));
    return marked;
  }
  return bytes;
}

void WriteListFile(const std::filesystem::path& path, std::span<const TListRow> rows,
                   char16_t separator) {
  files::WriteFileAtomically(path, FormatListFile(rows, separator));
}

void SaveListFile(const std::filesystem::path& path, std::span<const TListRow> rows) {
  files::WriteFileAtomically(path, FormatListFile(rows, kSavedListSeparator));
}

}  // namespace list
