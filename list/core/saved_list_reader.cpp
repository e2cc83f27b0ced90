/*
 * Cuts the saved list's bytes into lines and gives a row for each line with a separator. FLine
 * carries an unfinished line from one Feed to the next, and byte 26 or Finish closes the last one.
 */
#include "list/core/saved_list_reader.h"

#include <optional>

#include "list/core/ansi_code_page.h"
#include "list/core/file_reader.h"
#include "list/core/line_breaks.h"
#include "list/core/separators.h"

namespace list {
namespace {

constexpr char kEndOfFile = 26;  // the old DOS end-of-file mark
constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

}  // namespace

bool TSavedListRowReader::Feed(std::string_view bytes) {
  if (FEnded) return false;
  const std::size_t end = bytes.find(kEndOfFile);
  const std::u16string text = AnsiToUtf16(bytes.substr(0, end));
  std::u16string_view rest = text;
  for (std::size_t lineFeed; (lineFeed = rest.find(kLF)) != std::u16string_view::npos;) {
    FLine.append(rest.substr(0, lineFeed));
    OnLine();
    rest.remove_prefix(lineFeed + 1);
  }
  // What follows the last LF waits in FLine for the next piece, or for the end of the file.
  FLine.append(rest);
  if (end == std::string_view::npos) return true;
  Finish();
  return false;
}

void TSavedListRowReader::Finish() {
  // After byte 26 Feed has already ended the file, and ReadSavedListRows still calls this.
  if (FEnded) return;
  OnLine();
  FEnded = true;
}

void TSavedListRowReader::OnLine() {
  // CRs go once the line is complete, so a CR LF split between two pieces needs no care.
  std::erase(FLine, kCR);
  if (const std::optional<TSplitLine> split = SplitAtSeparator(FLine, kSavedListSeparator)) {
    FOnRow(RestoreLineBreaks(split->FileName, FFileName), RestoreLineBreaks(split->Text, FText));
  }
  FLine.clear();
}

void ReadSavedListRows(const std::filesystem::path& path, const TRowSink& onRow) {
  TSavedListRowReader reader(onRow);
  ReadFileChunks(path, [&](std::string_view bytes) { return reader.Feed(bytes); });
  reader.Finish();
}

}  // namespace list
