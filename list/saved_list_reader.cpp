#include "list/saved_list_reader.h"

#include <optional>

#include "files/file_reader.h"
#include "list/line_breaks.h"
#include "list/separators.h"
#include "text/ansi_code_page.h"

namespace list {
namespace {

constexpr char kEndOfFile = 26;  // the old DOS end-of-file mark
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kSeparatorByte = static_cast<char>(kSavedListSeparator);

}  // namespace

bool TSavedListRowReader::Feed(std::string_view bytes) {
  if (FEnded) return false;
  const std::size_t endOfFile = bytes.find(kEndOfFile);
  std::string_view rest = bytes.substr(0, endOfFile);
  for (std::size_t lineFeed; (lineFeed = rest.find(kLF)) != std::string_view::npos;) {
    if (FPartialLine.empty()) {
      OnLine(rest.substr(0, lineFeed));
    } else {
      FPartialLine.append(rest.substr(0, lineFeed));
      OnLine(FPartialLine);
      FPartialLine.clear();
    }
    rest.remove_prefix(lineFeed + 1);
  }
  FPartialLine.append(rest);
  if (endOfFile == std::string_view::npos) return true;
  Finish();
  return false;
}

void TSavedListRowReader::Finish() {
  if (FEnded) return;
  OnLine(FPartialLine);
  FPartialLine.clear();
  FEnded = true;
}

void TSavedListRowReader::OnLine(std::string_view line) {
  if (line.find(kSeparatorByte) == std::string_view::npos) return;
  if (FRowsLeft == 0) {
    ++FRowsPastLimit;
    return;
  }
  --FRowsLeft;
  FLineBytes.assign(line);
  std::erase(FLineBytes, kCR);
  FLine.clear();
  text::AppendAnsiAsUtf16(FLineBytes, FLine);
  const std::optional<TSplitLine> split = SplitAtSeparator(FLine, kSavedListSeparator);
  FOnRow(RestoreLineBreaks(split->FileName, FFileName), RestoreLineBreaks(split->Text, FText));
}

std::size_t ReadSavedListRows(const std::filesystem::path& path, const TRowSink& onRow,
                              std::size_t maxRows) {
  TSavedListRowReader reader(onRow, maxRows);
  files::ReadFileChunks(path, [&](std::string_view bytes) { return reader.Feed(bytes); });
  reader.Finish();
  return reader.RowsPastLimit();
}

}  // namespace list
