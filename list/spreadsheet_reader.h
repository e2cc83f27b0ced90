#pragma once
// Reading a delimited file as spreadsheets write it (LibreOffice, Excel, Google Sheets): quoted
// fields with doubled quotes, separators and line breaks inside quotes, CR LF, LF or CR between
// records. The quoting is libcsv's; the decoding is the list files' own (a UTF-8 or UTF-16
// byte-order mark, else each field as UTF-8 when it is well-formed UTF-8 and as Windows-1252
// otherwise), and so is the end at a NUL. The separator and the header row are chosen or
// detected, the columns of the file name and the text are chosen by number or by header name;
// other columns are ignored. Malformed records are read leniently and counted, with their lines.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "list/list_file_reader.h"
#include "list/list_row.h"

namespace list {

// A column by its 1-based number, or by the name its header row gives it.
struct TColumnChoice {
  std::size_t Number = 0;  // 0: by Name
  std::u16string Name;

  static TColumnChoice ByNumber(std::size_t number) { return {number, {}}; }
  static TColumnChoice ByName(std::u16string name) { return {0, std::move(name)}; }
};

struct TSpreadsheetOptions {
  std::optional<char16_t> Separator;  // ',', ';' or Tab; none: detected
  std::optional<bool> Header;         // none: detected
  TColumnChoice NameColumn = TColumnChoice::ByNumber(1);
  TColumnChoice TextColumn = TColumnChoice::ByNumber(2);
  // When given, the fields of these columns are kept for each row (FieldValues()) and the text
  // column is not read: the caller makes the text from them. A record without a column gives an
  // empty field, not a malformed record.
  std::vector<TColumnChoice> FieldColumns;
  // With FieldColumns: the text column is read as ever all the same, rows are kept or left out by
  // it alone, and the fields are kept beside it.
  bool TextWithFields = false;
};

// Lines told by number at most, as the other messages tell rows.
constexpr std::size_t kMaxToldLines = 10;

struct TSpreadsheetReading {
  char16_t Separator = u',';
  bool SeparatorDetected = false;
  bool Header = false;
  bool HeaderDetected = false;
  std::vector<std::u16string> FirstRecord;  // its fields, as a header would name the columns
  // (the first 256 of them)
  std::size_t FirstRecordFields = 0;        // all its fields, however many
  std::vector<std::u16string> HeaderNames;  // the first record's fields when it is the header
  std::size_t RowsPastLimit = 0;
  // Records read leniently (an unclosed quote, a quote inside an unquoted field, text after a
  // closing quote) or giving no row (too few fields, an empty name or text); blank records are
  // not counted.
  std::size_t MalformedRecords = 0;
  std::vector<std::size_t> MalformedLines;  // 1-based lines where they start, the first ones
  std::size_t NulLine = 0;                  // 1-based line where a NUL ended the reading
};

// A column chosen by a name that the header row does not hold, or by name without a header.
class TSpreadsheetColumnError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the header row is detected: it is the header when its file-name or text field, compared
// without case, is one of these words (Portuguese, English, Spanish, French, German).
bool IsHeaderWord(std::u16string_view field);

class TSpreadsheetReader {
 public:
  // As TImportRowReader: the first maxRows rows go to onRow, the others are counted; a field
  // longer than maxFieldLength bytes keeps its first maxFieldLength.
  TSpreadsheetReader(const TSpreadsheetOptions& options, TRowSink onRow,
                     std::size_t maxRows = kNoRowLimit, std::size_t maxFieldLength = kNoLineLimit);
  ~TSpreadsheetReader();
  TSpreadsheetReader(const TSpreadsheetReader&) = delete;
  TSpreadsheetReader& operator=(const TSpreadsheetReader&) = delete;

  // Reads the next bytes; false once a NUL has ended the text. Throws TSpreadsheetColumnError.
  bool Feed(std::string_view bytes);
  void Finish();

  TSpreadsheetReading Reading() const;
  // While onRow runs: the length of the row's text in the file, a cut-off part included.
  std::size_t RowTextLength() const;
  // While onRow runs: the fields of options.FieldColumns, in their order.
  const std::vector<std::u16string>& FieldValues() const;

 private:
  class TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// Reads the file at path as TSpreadsheetReader does. Throws TFileError, TSpreadsheetColumnError.
TSpreadsheetReading ReadSpreadsheetRows(const std::filesystem::path& path,
                                        const TSpreadsheetOptions& options, const TRowSink& onRow,
                                        std::size_t maxRows = kNoRowLimit);

}  // namespace list
