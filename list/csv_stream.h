#pragma once
// libcsv fed with UTF-8 bytes piece by piece: fields and record ends go to a handler, with the
// 1-based line on which each record starts. Malformed quoting is read as spreadsheets read it and
// reported: a quote inside an unquoted field is kept as a character; text after a closing quote
// joins the field, without that quote; a quote still open at the end holds the rest of the file.
// A field longer than the limit is kept cut, so memory stays bounded on any input.

#include <csv.h>

#include <cstddef>
#include <string_view>

namespace list {

// Whether bytes hold a CR or an LF.
bool HasLineEnd(std::string_view bytes);

class TCsvHandler {
 public:
  virtual ~TCsvHandler() = default;
  // bytes are the field as kept (cut to the limit); wholeLength counts the cut-off part too.
  virtual void OnField(std::string_view bytes, std::size_t wholeLength) = 0;
  // The record started on line firstLine; malformed when its quoting was not well-formed.
  virtual void OnRecordEnd(std::size_t firstLine, bool malformed) = 0;
};

class TCsvStream {
 public:
  TCsvStream(char separator, TCsvHandler& handler, std::size_t maxFieldLength);
  ~TCsvStream();
  TCsvStream(const TCsvStream&) = delete;
  TCsvStream& operator=(const TCsvStream&) = delete;

  void Feed(std::string_view bytes);
  // Ends the input: the last record, with or without a line end, ends here.
  void Finish();
  // The 1-based line the next byte belongs to.
  std::size_t Line() const { return FLine; }

 private:
  static void FieldCallback(void* bytes, std::size_t length, void* stream);
  static void RecordCallback(int terminator, void* stream);
  void ParsePiece(std::string_view piece);
  // A record on one line without a quote, ended by terminator (CR or LF); an empty line reports
  // only its end, as libcsv does.
  void ReadUnquotedRecord(std::string_view line, char terminator);
  void RecoverFromMalformedByte(std::string_view rest);
  void CutField();

  csv_parser FParser;
  TCsvHandler& FHandler;
  char FSeparator;
  std::size_t FMaxFieldLength;
  std::size_t FLine = 1;
  bool FAfterCR = false;
  std::size_t FFieldCut = 0;    // bytes of the current field beyond the limit
  std::size_t FRecordLine = 0;  // where the current record starts; 0 before its first field
  bool FRecordMalformed = false;
};

}  // namespace list
