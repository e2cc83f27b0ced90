#include "list/csv_stream.h"

#include <algorithm>
#include <new>

namespace list {
namespace {

// libcsv's own parser states (csv.c), which the lenient reading of a malformed field steers: a
// field being read, and a quoted field whose closing quote may just have come.
constexpr int kCsvFieldBegun = 2;
constexpr int kCsvQuotedFieldMayHaveEnded = 3;
// Strict, so that every malformed byte stops the parser and can be told; it is then read on.
constexpr unsigned char kStrictOptions = CSV_STRICT;
constexpr unsigned char kLenientOptions = 0;
// A line is given to libcsv in pieces of at most this many bytes, so that a field never grows
// more than this beyond the limit before it is cut.
constexpr std::size_t kLongestPiece = 64 * 1024;

// Blanks around fields are kept: a spreadsheet writes a cell's text exactly.
int NoBlanks(unsigned char) {
  return 0;
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Line ends in bytes, CR LF counting one.
std::size_t LineEnds(std::string_view bytes) {
  std::size_t ends = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
      ++ends;
  }
  return ends;
}

}  // namespace

TCsvStream::TCsvStream(char separator, TCsvHandler& handler, std::size_t maxFieldLength)
    : FHandler(handler), FMaxFieldLength(maxFieldLength) {
  if (csv_init(&FParser, kStrictOptions) != 0) throw std::bad_alloc();
  csv_set_space_func(&FParser, NoBlanks);
  csv_set_delim(&FParser, static_cast<unsigned char>(separator));
}

TCsvStream::~TCsvStream() {
  csv_free(&FParser);
}

void TCsvStream::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto end = std::find_if(bytes.begin(), bytes.end(), IsLineEnd);
    std::size_t length = static_cast<std::size_t>(end - bytes.begin());
    const bool endsLine = end != bytes.end() && length < kLongestPiece;
    length = std::min(length + (endsLine ? 1 : 0), kLongestPiece);
    ParsePiece(bytes.substr(0, length));
    if (length > 1 || !endsLine) FAfterCR = false;
    if (endsLine) {
      const char lineEnd = bytes[length - 1];
      if (lineEnd == '\r' || !FAfterCR) ++FLine;
      FAfterCR = lineEnd == '\r';
    }
    bytes.remove_prefix(length);
  }
}

void TCsvStream::Finish() {
  // A quoted field still open: its quote never closed, and it took the rest of the file.
  if (FParser.quoted && FParser.pstate == kCsvFieldBegun) FRecordMalformed = true;
  csv_fini(&FParser, FieldCallback, RecordCallback, this);
}

void TCsvStream::ParsePiece(std::string_view piece) {
  while (!piece.empty()) {
    const std::size_t parsed =
        csv_parse(&FParser, piece.data(), piece.size(), FieldCallback, RecordCallback, this);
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
  if (self.FRecordLine == 0) self.FRecordLine = self.FLine - LineEnds(field);
  self.FHandler.OnField(field, length + self.FFieldCut);
  self.FFieldCut = 0;
}

void TCsvStream::RecordCallback(int, void* stream) {
  auto& self = *static_cast<TCsvStream*>(stream);
  const std::size_t line = self.FRecordLine == 0 ? self.FLine : self.FRecordLine;
  const bool malformed = self.FRecordMalformed;
  self.FRecordLine = 0;
  self.FRecordMalformed = false;
  self.FHandler.OnRecordEnd(line, malformed);
}

}  // namespace list
