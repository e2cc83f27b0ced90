/*
 * Reads a saved list in two passes over its bytes. The first runs TSavedListMarkCheck to settle
 * the encoding; the second runs TSavedListRowReader, which joins pieces into lines, decodes each
 * line that has a separator and hands its two parts to the sink. Both take pieces cut at any byte,
 * so each holds back what a piece leaves unfinished. Finish must follow the last Feed, or an
 * unended last line is lost.
 */
#include "list/saved_list_reader.h"

#include <optional>

#include "files/file_reader.h"
#include "list/line_breaks.h"
#include "list/separators.h"
#include "text/ansi_code_page.h"
#include "text/utf8.h"

namespace list {
namespace {

constexpr char kEndOfFile = 26;  // the old DOS end-of-file mark
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kSeparatorByte = static_cast<char>(kSavedListSeparator);
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The number of bytes at the end of bytes that begin a UTF-8 sequence the end cuts off.
std::size_t CutSequenceLength(std::string_view bytes) {
  constexpr std::size_t kLongestSequence = 4;
  // Three bytes back are enough: a lead byte four back has its whole sequence. A piece ending in
  // E2 82 gives 2, as E2 begins three bytes; with AC after them it gives 0.
  for (std::size_t back = 1; back < kLongestSequence && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

bool TSavedListMarkCheck::Feed(std::string_view bytes) {
  if (FDone) return false;
  const std::size_t endOfFile = bytes.find(kEndOfFile);
  FPending.append(bytes.substr(0, endOfFile));
  if (!FMarked) {
    // Fewer than three bytes cannot tell the mark yet, unless byte 26 shows that no more will
    // count.
    if (FPending.size() < kUtf8Mark.size() && endOfFile == std::string_view::npos) return true;
    FMarked = FPending.starts_with(kUtf8Mark);
    if (!FMarked) {
      FDone = true;
      return false;
    }
    FPending.erase(0, kUtf8Mark.size());
  }
  const std::size_t cut = CutSequenceLength(FPending);
  FWellFormed = text::IsWellFormedUtf8(std::string_view(FPending).substr(0, FPending.size() - cut));
  // Only the cut sequence stays, to be completed by the front of the next piece.
  FPending.erase(0, FPending.size() - cut);
  FDone = !FWellFormed || endOfFile != std::string_view::npos;
  return !FDone;
}

TSavedListMark TSavedListMarkCheck::Result() const {
  // Bytes still pending at the end are a sequence never completed, or a file too short for the
  // mark; both mean ANSI.
  return FMarked && FWellFormed && FPending.empty() ? TSavedListMark::kUtf8 : TSavedListMark::kAnsi;
}

TSavedListMark SavedListMarkOf(std::string_view bytes) {
  TSavedListMarkCheck check;
  check.Feed(bytes);
  return check.Result();
}

bool TSavedListRowReader::Feed(std::string_view bytes) {
  if (FEnded) return false;
  if (!FBegun) {
    FStart.append(bytes);
    if (FStart.size() < kUtf8Mark.size() && FStart.find(kEndOfFile) == std::string::npos) {
      return true;
    }
    return Begin();
  }
  FeedText(bytes);
  return !FEnded;
}

bool TSavedListRowReader::Begin() {
  // Set before FeedText, which may reach byte 26 and call Finish; Finish would otherwise start
  // Begin again.
  FBegun = true;
  FUtf8 = FMark == TSavedListMark::kUtf8 && FStart.starts_with(kUtf8Mark);
  const std::string start = std::move(FStart);
  FeedText(std::string_view(start).substr(FUtf8 ? kUtf8Mark.size() : 0));
  return !FEnded;
}

void TSavedListRowReader::FeedText(std::string_view bytes) {
  const std::size_t endOfFile = bytes.find(kEndOfFile);
  std::string_view rest = bytes.substr(0, endOfFile);
  for (std::size_t lineFeed; (lineFeed = rest.find(kLF)) != std::string_view::npos;) {
    // A line that lies whole in one piece is passed on without a copy. The pieces "a;b" and "c\n"
    // meet in FPartialLine as "a;bc".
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
  if (endOfFile != std::string_view::npos) Finish();
}

void TSavedListRowReader::Finish() {
  // Byte 26 has already finished the reading from within FeedText, so the caller's own Finish must
  // not give the last line twice.
  if (FEnded) return;
  // A file of one or two bytes is still waiting in FStart.
  if (!FBegun) {
    Begin();
    if (FEnded) return;
  }
  OnLine(FPartialLine);
  FPartialLine.clear();
  FEnded = true;
}

void TSavedListRowReader::OnLine(std::string_view line) {
  // Tested before the limit, so that lines without a separator neither use up FRowsLeft nor count
  // as rows past it.
  if (line.find(kSeparatorByte) == std::string_view::npos) return;
  if (FRowsLeft == 0) {
    ++FRowsPastLimit;
    return;
  }
  --FRowsLeft;
  FLineBytes.assign(line);
  std::erase(FLineBytes, kCR);
  FLine.clear();
  if (FUtf8) {
    text::AppendUtf8Replacing(FLineBytes, true, FLine);
  } else {
    text::AppendAnsiAsUtf16(FLineBytes, FLine);
  }
  // Dereferenced below without a test: the check at the top let only lines holding the separator
  // through.
  const std::optional<TSplitLine> split = SplitAtSeparator(FLine, kSavedListSeparator);
  FOnRow(RestoreLineBreaks(split->FileName, FFileName), RestoreLineBreaks(split->Text, FText));
}

std::size_t ReadSavedListRows(const std::filesystem::path& path, const TRowSink& onRow,
                              std::size_t maxRows) {
  // A FIFO or a device there is refused at once: reading it could wait for ever at start-up.
  // A file that begins with the mark is read twice: its rest decides how the mark is taken.
  TSavedListMarkCheck check;
  files::ReadFileChunks(
      path, [&](std::string_view bytes) { return check.Feed(bytes); },
      files::TFileKinds::kRegularOnly);
  TSavedListRowReader reader(onRow, maxRows, check.Result());
  files::ReadFileChunks(
      path, [&](std::string_view bytes) { return reader.Feed(bytes); },
      files::TFileKinds::kRegularOnly);
  // Comes before RowsPastLimit, since an unended last line may itself be a row past the limit.
  reader.Finish();
  return reader.RowsPastLimit();
}

}  // namespace list
