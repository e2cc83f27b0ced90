#pragma once
// Reading a list file as the import does. The bytes are decoded by their byte-order mark
// (EF BB BF UTF-8, FF FE UTF-16LE, FE FF UTF-16BE, none: ANSI), cut into lines (CR LF, LF, CR;
// a NUL ends the text), each line normalised (line_normalisation.h) and split at its first
// separator. Lines without a separator, and lines whose file name or text is blank, are skipped;
// the others give their file name and text untrimmed, with character 11 turned back into CR LF.
// Bad bytes never stop the reading: ill-formed UTF-8 after a UTF-8 mark gives U+FFFD for each bad
// sequence, and the odd last byte of a UTF-16 file gives U+FFFD.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_reader.h"
#include "list/list_row.h"
#include "list/spreadsheet_look.h"
#include "text/line_cutter.h"
#include "text/text_decoder.h"

namespace list {

constexpr std::size_t kNoRowLimit = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kNoLineLimit = std::numeric_limits<std::size_t>::max();
// Characters of a line (or a spreadsheet field) kept at most by the readers of the command line
// and the window: far more than a file name and the longest text a symbol holds, with any blanks
// around them, and little memory for a line of gigabytes.
constexpr std::size_t kLongestKeptLine = std::size_t{1} << 20;

// What a reading found besides its rows.
struct TListReading {
  std::size_t RowsPastLimit = 0;    // valid rows after the first maxRows
  std::size_t LinesWithoutRow = 0;  // lines, not blank, without a separator or a name or a text
  std::size_t NulLine = 0;          // 1-based line where a NUL ended the reading; 0 for none
  // The first lines that are not blank look like a spreadsheet's export (Look says why): the
  // file is better read as one.
  bool LooksLikeSpreadsheet = false;
  TSpreadsheetLook Look;
};

// The import's reading, fed with the file's bytes piece by piece. The first maxRows rows go to
// onRow; the rows after them are only counted, which costs far less for a huge file. A line
// longer than maxLineLength characters (bytes, for an ANSI file) is read as its first
// maxLineLength, so that memory stays bounded: its row's text is given cut.
class TImportRowReader {
 public:
  TImportRowReader(char16_t separator, TRowSink onRow, std::size_t maxRows = kNoRowLimit,
                   std::size_t maxLineLength = kNoLineLimit);
  TImportRowReader(const TImportRowReader&) = delete;  // its line cutters call back into it
  TImportRowReader& operator=(const TImportRowReader&) = delete;

  // Reads the next bytes; returns false once a NUL has ended the text (more bytes are ignored).
  bool Feed(std::string_view bytes);

  // Ends the file; the last line without a line break gives its row here.
  void Finish();

  // The valid rows that came after the first maxRows.
  std::size_t RowsPastLimit() const { return FReading.RowsPastLimit; }

  // What the reading found so far besides its rows.
  TListReading Reading() const;

  // While onRow runs: the length of the row's text as the file has it, a cut-off part included
  // (characters, or bytes for an ANSI file).
  std::size_t RowTextLength() const { return FRowTextLength; }

 private:
  bool Begin();
  bool FeedAfterMark(std::string_view bytes);
  void OnByteLine(std::string_view line);
  void OnTextLine(std::u16string_view line);
  void OnLine();
  void SampleSpreadsheetLook();

  char16_t FSeparator;
  TRowSink FOnRow;
  std::size_t FRowsLeft;  // rows still to give to FOnRow
  TListReading FReading;
  std::size_t FCutOff = 0;  // characters of the current line beyond what was kept
  std::size_t FRowTextLength = 0;
  std::vector<std::u16string> FSample;  // the first lines not blank, to see a spreadsheet's look
  std::string FStart;  // the first bytes, until they tell whether a byte-order mark is there
  bool FBegun = false;
  std::optional<text::TTextDecoder> FDecoder;  // none for ANSI, whose lines are cut as bytes
  text::TLineCutter<char> FByteCutter;
  text::TLineCutter<char16_t> FTextCutter;
  std::u16string FText, FLine, FFileName, FRowText;  // buffers kept from line to line
};

// Calls onRow for each of the first maxRows rows of the list file at path and returns what else
// the reading found (the number of valid rows after them among it). Throws TFileError when the
// file cannot be read or is of a kind that kinds refuses; rows given before the failure stay
// given.
TListReading ReadImportRows(const std::filesystem::path& path, char16_t separator,
                            const TRowSink& onRow, std::size_t maxRows = kNoRowLimit,
                            files::TFileKinds kinds = files::TFileKinds::kAny);

// How the start of the file at path (its first kLookedAtBytes, decoded as the import decodes it)
// looks: whether it is better read as a spreadsheet, and its likely columns. A path with nothing
// there looks like nothing. Throws TFileError when the file cannot be read or is not a regular
// file.
constexpr std::size_t kLookedAtBytes = std::size_t{64} << 10;
TSpreadsheetLook LookAtListFile(const std::filesystem::path& path);

// Every row of the list file at path, in file order, without any limit on their number: the
// reader of the command line. Throws TFileError.
std::vector<TListRow> ReadListFile(const std::filesystem::path& path, char16_t separator);

}  // namespace list
