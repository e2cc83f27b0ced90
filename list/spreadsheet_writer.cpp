/*
 * Builds the whole file in memory as one byte string, then replaces the target in a single write.
 * Each field is encoded to UTF-8, tested for quoting and appended to that string, with separators
 * and record ends added raw between them.
 */
#include "list/spreadsheet_writer.h"

#include <csv.h>

#include <algorithm>

#include "files/file_writer.h"
#include "text/utf8.h"

namespace list {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::u16string_view kHeaderFileName = u"FICHEIRO";
constexpr std::u16string_view kHeaderText = u"TEXTO";
constexpr std::string_view kRecordEnd = "\r\n";

bool NeedsQuotes(std::string_view field, char separator) {
  // Returns early because front() and back() below need a non-empty string.
  if (field.empty()) return false;
  return field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
         field.front() == ' ' || field.back() == ' ' || field.front() == '\t' ||
         field.back() == '\t';
}

void AppendField(std::u16string_view text, char separator, std::string& bytes) {
  std::string field = text::EncodeUtf8(text);
  // In UTF-8 a zero byte stands only for U+0000, so this breaks no longer character.
  std::replace(field.begin(), field.end(), '\0', '?');
  if (!NeedsQuotes(field, separator)) {
    bytes += field;
    return;
  }
  // Every quote doubled, and the two around: at most twice the field and two more.
  std::string quoted(2 * field.size() + 2, '\0');
  // csv_write2 returns the length of the quoted field, to which the buffer is cut: a"b gets 8
  // bytes and keeps 6.
  quoted.resize(csv_write2(quoted.data(), quoted.size(), field.data(), field.size(), '"'));
  bytes += quoted;
}

void AppendRecord(std::u16string_view fileName, std::u16string_view text, char separator,
                  std::string& bytes) {
  AppendField(fileName, separator, bytes);
  bytes += separator;
  AppendField(text, separator, bytes);
  bytes += kRecordEnd;
}

}  // namespace

std::string FormatSpreadsheet(std::span<const TListRow> rows, char16_t separator) {
  // Keeps one byte, so the separator must be ASCII.
  const char sep = static_cast<char>(separator);
  std::string bytes(kUtf8ByteOrderMark);
  AppendRecord(kHeaderFileName, kHeaderText, sep, bytes);
  for (const TListRow& row : rows) {
    // If every row is skipped, the result is still the mark and the header.
    if (!row.FileName.empty() && !row.Text.empty())
      AppendRecord(row.FileName, row.Text, sep, bytes);
  }
  return bytes;
}

void WriteSpreadsheetFile(const std::filesystem::path& path, std::span<const TListRow> rows,
                          char16_t separator) {
  files::WriteFileAtomically(path, FormatSpreadsheet(rows, separator));
}

}  // namespace list
