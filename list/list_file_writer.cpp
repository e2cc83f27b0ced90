#include "list/list_file_writer.h"

#include <algorithm>

#include "files/file_writer.h"
#include "list/line_breaks.h"
#include "list/separators.h"
#include "text/ansi_code_page.h"

namespace list {
namespace {

constexpr std::string_view kCRLF = "\r\n";

// Characters that end the text for a list reader: NUL for the import, 26 for the saved list.
constexpr bool EndsListText(char16_t c) {
  return c == 0 || c == 26;
}

}  // namespace

std::string FormatListFile(std::span<const TListRow> rows, char16_t separator) {
  std::string bytes;
  std::u16string line;
  for (const TListRow& row : rows) {
    if (row.FileName.empty() || row.Text.empty()) continue;
    line = MarkLineBreaks(row.FileName);
    line.push_back(separator);
    line += MarkLineBreaks(row.Text);
    std::replace_if(line.begin(), line.end(), EndsListText, u'?');
    text::AppendUtf16AsAnsi(line, bytes);
    bytes.append(kCRLF);
  }
  return bytes;
}

void WriteListFile(const std::filesystem::path& path, std::span<const TListRow> rows,
                   char16_t separator) {
  files::WriteWholeFile(path, FormatListFile(rows, separator));
}

void SaveListFile(const std::filesystem::path& path, std::span<const TListRow> rows) {
  files::WriteFileAtomically(path, FormatListFile(rows, kSavedListSeparator));
}

}  // namespace list
