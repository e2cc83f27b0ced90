/*
 * Turns the bytes of an import file into rows, piece by piece. The first bytes are held back until
 * the encoding can be told; from then on each piece is decoded and cut into lines, and OnLine
 * repairs, splits and filters each line before the row goes to the sink. Finish must follow the
 * last Feed, or a short file and an unended last line would be lost.
 */
#include "list/core/list_file_reader.h"

#include "list/core/byte_order_mark.h"
#include "list/core/file_reader.h"
#include "list/core/line_breaks.h"
#include "list/core/line_normalisation.h"
#include "list/core/separators.h"
#include "list/core/trim.h"

namespace list {
namespace {

constexpr std::size_t kLongestByteOrderMark = 3;

}  // namespace

// The cutter's callback holds this object's address, so a reader must stay where it was built.
TImportRowReader::TImportRowReader(char16_t separator, TRowSink onRow)
    : FSeparator(separator),
      FOnRow(std::move(onRow)),
      FCutter([this](std::u16string_view line) { OnLine(line); }) {}

bool TImportRowReader::Feed(std::string_view bytes) {
  FText.clear();
  if (FDecoder) {
    FDecoder->Decode(bytes, FText);
  } else {
    FStart.append(bytes);
    // Two bytes may be the start of a longer mark: EF BB has to wait for BF.
    if (FStart.size() < kLongestByteOrderMark) return true;
    Begin(FText);
  }
  return FCutter.Cut(FText);
}

void TImportRowReader::Finish() {
  FText.clear();
  // A file of fewer than three bytes gets here without a decoder, as Feed was still waiting.
  if (!FDecoder) Begin(FText);
  FDecoder->Finish(FText);
  FCutter.Cut(FText);
  FCutter.Finish();
}

void TImportRowReader::Begin(std::u16string& text) {
  const TByteOrderMark mark = DetectByteOrderMark(FStart);
  FDecoder.emplace(mark.Encoding);
  FDecoder->Decode(std::string_view(FStart).substr(mark.Length), text);
  FStart.clear();
}

void TImportRowReader::OnLine(std::u16string_view line) {
  // Both halves of the split line are read after the repair, so the repair works on a copy that
  // lasts until the sink returns.
  FLine.assign(line);
  NormaliseImportLine(FLine);
  const std::optional<TSplitLine> split = SplitAtSeparator(FLine, FSeparator);
  if (!split || IsBlank(split->FileName) || IsBlank(split->Text)) return;
  // Each cell has its own storage, since both views must be valid during the one call.
  FOnRow(RestoreLineBreaks(split->FileName, FFileName), RestoreLineBreaks(split->Text, FRowText));
}

void ReadImportRows(const std::filesystem::path& path, char16_t separator, const TRowSink& onRow) {
  TImportRowReader reader(separator, onRow);
  ReadFileChunks(path, [&](std::string_view bytes) { return reader.Feed(bytes); });
  reader.Finish();
}

std::vector<TListRow> ReadListFile(const std::filesystem::path& path, char16_t separator) {
  std::vector<TListRow> rows;
  ReadImportRows(path, separator, [&](std::u16string_view fileName, std::u16string_view text) {
    rows.push_back({std::u16string(fileName), std::u16string(text)});
  });
  return rows;
}

}  // namespace list
