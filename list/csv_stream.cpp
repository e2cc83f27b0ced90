#include "list/csv_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace list {
namespace {

// libcsv's own parser states (csv.c), which the lenient reading of a malformed field steers: a
// field being read, and a quoted field whose closing quote may just have come.
constexpr int kCsvRowNotBegun = 0;
constexpr int kCsvFieldBegun = 2;
constexpr int kCsvQuotedFieldMayHaveEnded = 3;
// Strict, so that every malformed byte stops the parser and can be told; it is then read on.
// Every line end outside quotes is reported, blank lines included, so that lines are counted
// from what the parser reports rather than by a second look at the bytes.
constexpr unsigned char kStrictOptions = CSV_STRICT | CSV_REPALL_NL;
constexpr unsigned char kLenientOptions = CSV_REPALL_NL;
// The bytes are given to libcsv in pieces of at most this many, so that a field never grows more
// than this beyond the limit before it is cut.
constexpr std::size_t kLongestPiece = 64 * 1024;

constexpr char kQuote = '"';

// Blanks around fields are kept: a spreadsheet writes a cell's text exactly.
int NoBlanks(unsigned char) {
  return 0;
}

// Line ends in bytes, CR LF counting one.
std::size_t LineEnds(std::string_view bytes) {
  if (!HasLineEnd(bytes)) return 0;
  std::size_t ends = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
      ++ends;
  }
  return ends;
}

}  // namespace

bool HasLineEnd(std::string_view bytes) {
  return std::memchr(bytes.data(), '\n', bytes.size()) != nullptr ||
         std::memchr(bytes.data(), '\r', bytes.size()) != nullptr;
}

TCsvStream::TCsvStream(char separator, TCsvHandler& handler, std::size_t maxFieldLength)
    : FHandler(handler), FSeparator(separator), FMaxFieldLength(maxFieldLength) {
  if (csv_init(&FParser, kStrictOptions) != 0) throw std::bad_alloc();
  csv_set_space_func(&FParser, NoBlanks);
  csv_set_delim(&FParser, static_cast<unsigned char>(separator));
}

TCsvStream::~TCsvStream() {
  csv_free(&FParser);
}

void TCsvStream::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = std::min(bytes.size(), kLongestPiece);
    ParsePiece(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
}

void TCsvStream::Finish() {
  // A quoted field still open: its quote never closed, and it took the rest of the file.
  if (FParser.quoted && FParser.pstate == kCsvFieldBegun) FRecordMalformed = true;
  csv_fini(&FParser, FieldCallback, RecordCallback, this);
}

// The offset of the first CR or LF in bytes, or npos.
std::size_t FirstLineEnd(std::string_view bytes) {
  const auto* found =
      std::find_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; });
  return found == bytes.end() ? std::string_view::npos
                              : static_cast<std::size_t>(found - bytes.begin());
}

void TCsvStream::ParsePiece(std::string_view piece) {
  while (!piece.empty()) {
    const std::size_t lineEnd = FirstLineEnd(piece);
    if (FParser.pstate == kCsvRowNotBegun && FParser.entry_pos == 0 &&
        lineEnd != std::string_view::npos && piece.substr(0, lineEnd).find(kQuote) == piece.npos) {
      // A whole line without a quote has no quoting for libcsv to read: its fields are what lies
      // between the separators, as libcsv would give them, at a fraction of the cost.
      ReadUnquotedRecord(piece.substr(0, lineEnd), piece[lineEnd]);
      piece.remove_prefix(lineEnd + 1);
      continue;
    }
    // libcsv reads up to the line's end, so that the next line can be looked at as above.
    const std::size_t length = lineEnd == std::string_view::npos ? piece.size() : lineEnd + 1;
    const std::size_t parsed =
        csv_parse(&FParser, piece.data(), length, FieldCallback, RecordCallback, this);
    CutField();
    piece.remove_prefix(parsed);
    switch (csv_error(&FParser)) {
      case CSV_SUCCESS:
        break;
      case CSV_EPARSE:
        RecoverFromMalformedByte(piece);
        piece.remove_prefix(1);
        break;
      default:
        throw std::bad_alloc();
    }
  }
}

void TCsvStream::ReadUnquotedRecord(std::string_view line, char terminator) {
  if (!line.empty()) {
    FRecordLine = FLine;
    FAfterCR = false;
    for (;;) {
      const std::size_t separator = line.find(FSeparator);
      const std::string_view field = line.substr(0, separator);
      FHandler.OnField(field.substr(0, FMaxFieldLength), field.size());
      if (separator == std::string_view::npos) break;
      line.remove_prefix(separator + 1);
    }
  }
  RecordCallback(terminator, this);
}

void TCsvStream::RecoverFromMalformedByte(std::string_view rest) {
  FRecordMalformed = true;
  FParser.status = CSV_SUCCESS;
  if (FParser.pstate == kCsvQuotedFieldMayHaveEnded) {
    // Text after a closing quote: the field goes on unquoted, without that quote.
    FParser.quoted = 0;
    FParser.pstate = kCsvFieldBegun;
    if (FParser.entry_pos > 0) --FParser.entry_pos;
    csv_parse(&FParser, rest.data(), 1, FieldCallback, RecordCallback, this);
    return;
  }
  // A quote inside an unquoted field: a character of the field.
  csv_set_opts(&FParser, kLenientOptions);
  csv_parse(&FParser, rest.data(), 1, FieldCallback, RecordCallback, this);
  csv_set_opts(&FParser, kStrictOptions);
}

void TCsvStream::CutField() {
  if (FParser.entry_pos <= FMaxFieldLength) return;
  FFieldCut += FParser.entry_pos - FMaxFieldLength;
  FParser.entry_pos = FMaxFieldLength;
}

void TCsvStream::FieldCallback(void* bytes, std::size_t length, void* stream) {
  auto& self = *static_cast<TCsvStream*>(stream);
  const std::string_view field(static_cast<const char*>(bytes),
                               bytes == nullptr ? 0 : std::min(length, self.FMaxFieldLength));
  if (self.FRecordLine == 0) self.FRecordLine = self.FLine;
  self.FLine += LineEnds(field);
  self.FAfterCR = false;
  self.FHandler.OnField(field, length + self.FFieldCut);
  self.FFieldCut = 0;
}

void TCsvStream::RecordCallback(int terminator, void* stream) {
  auto& self = *static_cast<TCsvStream*>(stream);
  const std::size_t line = self.FRecordLine;
  const bool malformed = self.FRecordMalformed;
  // CR LF ends one line; the LF comes as a record of its own, without fields.
  if (terminator == '\r' || (terminator == '\n' && !(self.FAfterCR && line == 0))) ++self.FLine;
  self.FAfterCR = terminator == '\r';
  self.FRecordLine = 0;
  self.FRecordMalformed = false;
  if (line != 0) self.FHandler.OnRecordEnd(line, malformed);
}

}  // namespace list
