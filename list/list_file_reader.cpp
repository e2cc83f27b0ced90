/*
 * Turns the bytes of a list file into rows, piece by piece. Feed holds back the first bytes until
 * the byte-order mark can be told; Begin then chooses between cutting raw bytes into lines (no
 * mark) and decoding to UTF-16 first. Both ways fill FLine and meet in OnLine, which hands the row
 * to the sink or counts the line. Finish has to follow the last Feed, since a last line without a
 * line break, or a very short file, is still waiting.
 */
#include "list/list_file_reader.h"

#include <algorithm>

#include "files/file_reader.h"
#include "list/line_breaks.h"
#include "list/separators.h"
#include "text/byte_order_mark.h"
#include "text/line_normalisation.h"
#include "text/trim.h"

namespace list {
namespace {

constexpr std::size_t kLongestByteOrderMark = 3;
constexpr unsigned char kLastBlank = 32;

// An empty run counts as blank. The cast matters where char is signed: byte E9 would be negative
// there, so below 32, and pass for a blank.
bool IsBlankBytes(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char b) { return static_cast<unsigned char>(b) <= kLastBlank; });
}

constexpr char16_t kFirstNonAscii = 0x80;
// The first lines, not blank, that tell whether a list looks like a spreadsheet's export.
constexpr std::size_t kSpreadsheetSampleLines = 10;

// Whether the line of an ANSI file gives a row, told from its bytes without decoding them:
// decoding (as ANSI or as UTF-8) keeps each ASCII byte as that character and turns every run of
// other bytes into characters above 32, so an ASCII separator and the blanks are where the
// bytes show them.
bool IsAnsiRowLine(std::string_view line, char asciiSeparator) {
  const std::size_t at = line.find(asciiSeparator);
  return at != std::string_view::npos && !IsBlankBytes(line.substr(0, at)) &&
         !IsBlankBytes(line.substr(at + 1));
}

}  // namespace

TImportRowReader::TImportRowReader(char16_t separator, TRowSink onRow, std::size_t maxRows,
                                   std::size_t maxLineLength)
    : FSeparator(separator),
      FOnRow(std::move(onRow)),
      FRowsLeft(maxRows),
      FByteCutter([this](std::string_view line) { OnByteLine(line); }, maxLineLength),
      FTextCutter([this](std::u16string_view line) { OnTextLine(line); }, maxLineLength) {}

TListReading TImportRowReader::Reading() const {
  TListReading reading = FReading;
  reading.Look = LookAtLines(FSample);
  reading.LooksLikeSpreadsheet = reading.Look.Looks;
  reading.NulLine = FDecoder ? FTextCutter.NulLine() : FByteCutter.NulLine();
  return reading;
}

bool TImportRowReader::Feed(std::string_view bytes) {
  if (FBegun) return FeedAfterMark(bytes);
  FStart.append(bytes);
  // Fewer than three bytes may be an unfinished UTF-8 mark; a file that ends before the third is
  // begun by Finish.
  return FStart.size() < kLongestByteOrderMark || Begin();
}

void TImportRowReader::Finish() {
  if (!FBegun) Begin();
  if (FDecoder) {
    FText.clear();
    // The decoder may still hold an unfinished character, so what it gives passes through the
    // cutter before the cutter ends its last line.
    FDecoder->Finish(FText);
    FTextCutter.Cut(FText);
    FTextCutter.Finish();
  } else {
    FByteCutter.Finish();
  }
}

bool TImportRowReader::Begin() {
  const text::TByteOrderMark mark = text::DetectByteOrderMark(FStart);
  if (mark.Encoding != text::teAnsi) FDecoder.emplace(mark.Encoding);
  FBegun = true;
  const std::string start = std::move(FStart);
  return FeedAfterMark(std::string_view(start).substr(mark.Length));
}

bool TImportRowReader::FeedAfterMark(std::string_view bytes) {
  if (!FDecoder) return FByteCutter.Cut(bytes);
  FText.clear();
  FDecoder->Decode(bytes, FText);
  return FTextCutter.Cut(FText);
}

void TImportRowReader::OnByteLine(std::string_view line) {
  // Past the row limit a line is only counted, from its bytes, and no longer joins the spreadsheet
  // sample. A separator from 0x80 up cannot be looked for as an ASCII byte, so those lines are
  // still decoded and are counted in OnLine.
  if (FRowsLeft == 0 && FSeparator < kFirstNonAscii) {
    if (IsAnsiRowLine(line, static_cast<char>(FSeparator))) {
      ++FReading.RowsPastLimit;
    } else if (!IsBlankBytes(line)) {
      ++FReading.LinesWithoutRow;
    }
    return;
  }
  // LineLength() counts the whole line, line holds what was kept: 1,500,000 bytes under a limit of
  // 1,048,576 leave 451,424 cut off.
  FCutOff = FByteCutter.LineLength() - line.size();
  text::DecodeAnsiLine(line, FLine);
  OnLine();
}

void TImportRowReader::OnTextLine(std::u16string_view line) {
  FCutOff = FTextCutter.LineLength() - line.size();
  FLine.assign(line);
  text::NormaliseImportLine(FLine);
  OnLine();
}

void TImportRowReader::SampleSpreadsheetLook() {
  if (FSample.size() == kSpreadsheetSampleLines || text::IsBlank(FLine)) return;
  FSample.emplace_back(text::Trim(FLine));
}

void TImportRowReader::OnLine() {
  // Sampled before the split, so that lines giving no row join the sample too.
  SampleSpreadsheetLook();
  const std::optional<TSplitLine> split = SplitAtSeparator(FLine, FSeparator);
  if (!split || text::IsBlank(split->FileName) || text::IsBlank(split->Text)) {
    if (!text::IsBlank(FLine)) ++FReading.LinesWithoutRow;
    return;
  }
  if (FRowsLeft == 0) {
    ++FReading.RowsPastLimit;
    return;
  }
  --FRowsLeft;
  // Set before the call, because the sink may ask for RowTextLength(). What was cut is the end of
  // the line, hence of the text: 10 characters kept and 5 cut give 15.
  FRowTextLength = split->Text.size() + FCutOff;
  FOnRow(RestoreLineBreaks(split->FileName, FFileName), RestoreLineBreaks(split->Text, FRowText));
}

TListReading ReadImportRows(const std::filesystem::path& path, char16_t separator,
                            const TRowSink& onRow, std::size_t maxRows, files::TFileKinds kinds) {
  TImportRowReader reader(separator, onRow, maxRows);
  files::ReadFileChunks(
      path, [&](std::string_view bytes) { return reader.Feed(bytes); }, kinds);
  reader.Finish();
  return reader.Reading();
}

TSpreadsheetLook LookAtListFile(const std::filesystem::path& path) {
  std::error_code noStatus;
  // symlink_status looks at the link itself, so a dangling link counts as something there and goes
  // on to the reading.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, noStatus))) return {};
  // Any separator: the look is taken from the lines, not from the rows.
  TImportRowReader reader(
      u';', [](std::u16string_view, std::u16string_view) {}, kNoRowLimit, kLongestKeptLine);
  std::size_t left = kLookedAtBytes;
  files::ReadFileChunks(
      path,
      [&](std::string_view bytes) {
        // The piece is clipped to what is left, so left cannot wrap below 0: a first piece of 1
        // MiB gives its first 65,536 bytes and ends the reading.
        bytes = bytes.substr(0, left);
        left -= bytes.size();
        return reader.Feed(bytes) && left > 0;
      },
      files::TFileKinds::kRegularOnly);
  reader.Finish();
  return reader.Reading().Look;
}

std::vector<TListRow> ReadListFile(const std::filesystem::path& path, char16_t separator) {
  std::vector<TListRow> rows;
  ReadImportRows(path, separator, [&](std::u16string_view fileName, std::u16string_view text) {
    rows.push_back({std::u16string(fileName), std::u16string(text)});
  });
  return rows;
}

}  // namespace list
