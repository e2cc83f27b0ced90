#pragma once
// Reading the saved list, by rules of its own: ANSI, or UTF-8 after the byte-order mark EF BB BF
// when the rest of the file is well-formed UTF-8, and nothing else (no other mark, no
// normalisation). A file that begins with those bytes but is not UTF-8 after them (a Windows-1252
// list whose first name begins with "ï»¿") is ANSI throughout, the three bytes included;
// a line ends at LF or CR LF and every other CR is dropped from its line; byte 26 (0x1A) ends the
// file; a line is split at its first ";" and skipped without one. Nothing is trimmed or tested
// for blanks, so a line that begins with ";" gives a row with an empty file name. Character 11
// is turned back into CR LF (line_breaks.h).

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "list/list_row.h"

namespace list {

// How the saved list's first bytes EF BB BF are read.
enum class TSavedListMark {
  kUtf8,  // as the mark of a UTF-8 file
  kAnsi,  // as three characters of an ANSI file
};

// Tells, from the saved list's bytes fed piece by piece, how its reading takes a leading mark:
// kUtf8 only when the file begins with EF BB BF and is well-formed UTF-8 after it up to its end
// (or its byte 26).
class TSavedListMarkCheck {
 public:
  // Takes the next bytes; false once the answer is known and more bytes would change nothing.
  bool Feed(std::string_view bytes);
  TSavedListMark Result() const;

 private:
  std::string FPending;  // the first bytes until the mark is told, then a cut-off sequence
  bool FMarked = false;  // the file begins with the mark
  bool FDone = false;    // the answer is known
  bool FWellFormed = true;
};

// The mark rule for a saved list held whole in bytes.
TSavedListMark SavedListMarkOf(std::string_view bytes);

// The saved list's reading, fed with the file's bytes piece by piece. The first maxRows rows go
// to onRow; the rows after them are only counted. mark says how a leading EF BB BF is read
// (TSavedListMarkCheck tells it from the whole file).
class TSavedListRowReader {
 public:
  explicit TSavedListRowReader(TRowSink onRow,
                               std::size_t maxRows = std::numeric_limits<std::size_t>::max(),
                               TSavedListMark mark = TSavedListMark::kUtf8)
      : FOnRow(std::move(onRow)), FRowsLeft(maxRows), FMark(mark) {}

  // Reads the next bytes; returns false once byte 26 has ended the file.
  bool Feed(std::string_view bytes);

  // Ends the file; a last line without a line break gives its row here.
  void Finish();

  // The rows that came after the first maxRows.
  std::size_t RowsPastLimit() const { return FRowsPastLimit; }

 private:
  // Tells from FStart whether the file begins with a byte-order mark, then reads the rest of it;
  // false once byte 26 has ended the file.
  bool Begin();
  // Takes the bytes after the byte-order mark, if any.
  void FeedText(std::string_view bytes);
  void OnLine(std::string_view line);

  TRowSink FOnRow;
  std::size_t FRowsLeft;
  std::size_t FRowsPastLimit = 0;
  TSavedListMark FMark;
  std::string FStart;        // the first bytes, until they tell whether a byte-order mark is there
  bool FBegun = false;       // FStart has been told
  bool FUtf8 = false;        // the file began with EF BB BF, read as UTF-8's mark
  std::string FPartialLine;  // bytes of a line that the previous piece did not finish
  std::string FLineBytes;
  std::u16string FLine, FFileName, FText;
  bool FEnded = false;
};

// Calls onRow for each of the first maxRows rows of the saved list at path and returns the
// number of rows after them. Throws TFileError when it cannot be read; rows given before the
// failure stay given.
std::size_t ReadSavedListRows(const std::filesystem::path& path, const TRowSink& onRow,
                              std::size_t maxRows = std::numeric_limits<std::size_t>::max());

}  // namespace list
