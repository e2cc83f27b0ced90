#include "list/spreadsheet_reader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "files/file_reader.h"
#include "list/csv_stream.h"
#include "text/byte_order_mark.h"
#include "text/line_normalisation.h"
#include "text/text_decoder.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace list {
namespace {

constexpr std::size_t kLongestByteOrderMark = 3;
// What the separator is detected from: the first records of the first bytes.
constexpr std::size_t kDetectionBytes = 64 * 1024;
constexpr std::size_t kDetectionRecords = 20;
// In this order when two fit the file equally: Excel's "Unicode text", then its CSV in the
// locales that write decimal commas, then RFC 4180's comma.
constexpr std::array<char16_t, 3> kSeparatorCandidates = {u'\t', u';', u','};
// Fields of the first record kept for the header; later records keep only the chosen columns.
constexpr std::size_t kMaxHeaderFields = 256;

constexpr std::u16string_view kHeaderWords[] = {
    u"ficheiro", u"ficheiros", u"arquivo",   u"nome",    u"nome do ficheiro",
    u"file",     u"filename",  u"file name", u"name",    u"archivo",
    u"nombre",   u"fichier",   u"nom",       u"datei",   u"dateiname",
    u"texto",    u"text",      u"código",    u"codigo",  u"code",
    u"qr",       u"conteúdo",  u"conteudo",  u"content", u"contenido",
    u"contenu",  u"inhalt",    u"dados",     u"data",    u"url",
    u"valor",    u"value",     u"wert"};

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

char16_t LowerCase(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'À' && c <= u'Þ' && c != u'×')) return c + 32;
  return c;
}

// Line breaks of a field as the text box holds them: CR LF.
void NormaliseLineBreaks(std::u16string& text) {
  std::u16string normalised;
  normalised.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      normalised += u"\r\n";
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      normalised.push_back(c);
    }
  }
  text = std::move(normalised);
}

// Counts the fields of each record, for the separator's detection.
class TFieldCounter : public TCsvHandler {
 public:
  void OnField(std::string_view, std::size_t) override { ++FFields; }
  void OnRecordEnd(std::size_t, bool malformed) override {
    FCounts.push_back(FFields);
    FMalformed += malformed ? 1 : 0;
    FFields = 0;
  }

  // Records with as many fields as the first, when it has two or more; less for each malformed.
  long Score() const {
    if (FCounts.empty() || FCounts.front() < 2) return -1;
    const std::size_t first = FCounts.front();
    const long agreeing = static_cast<long>(std::count(FCounts.begin(), FCounts.end(), first));
    return agreeing - 2 * static_cast<long>(FMalformed);
  }

 private:
  std::size_t FFields = 0;
  std::size_t FMalformed = 0;
  std::vector<std::size_t> FCounts;
};

// The first records of start (cut at the last whole line when there is more), with each
// candidate; the one whose records agree best. Nothing fits: the comma.
char16_t DetectSeparator(std::string_view start, bool whole) {
  if (!whole) {
    const std::size_t lastEnd = start.find_last_of("\r\n");
    if (lastEnd != std::string_view::npos) start = start.substr(0, lastEnd + 1);
  }
  char16_t best = u',';
  long bestScore = 0;
  for (char16_t candidate : kSeparatorCandidates) {
    TFieldCounter counter;
    TCsvStream stream(static_cast<char>(candidate), counter, kDetectionBytes);
    std::size_t fed = 0;
    while (fed < start.size()) {
      const std::size_t lineEnd = start.find_first_of("\r\n", fed);
      const std::size_t next = lineEnd == std::string_view::npos ? start.size() : lineEnd + 1;
      stream.Feed(start.substr(fed, next - fed));
      fed = next;
      if (stream.Line() > kDetectionRecords) break;
    }
    stream.Finish();
    if (counter.Score() > bestScore) {
      best = candidate;
      bestScore = counter.Score();
    }
  }
  return best;
}

}  // namespace

bool IsHeaderWord(std::u16string_view field) {
  std::u16string lower(text::Trim(field));
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerCase);
  return std::find(std::begin(kHeaderWords), std::end(kHeaderWords), lower) !=
         std::end(kHeaderWords);
}

class TSpreadsheetReader::TImpl : public TCsvHandler {
 public:
  TImpl(const TSpreadsheetOptions& options, TRowSink onRow, std::size_t maxRows,
        std::size_t maxFieldLength)
      : FOptions(options),
        FOnRow(std::move(onRow)),
        FRowsLeft(maxRows),
        FMaxFieldLength(maxFieldLength) {}

  bool Feed(std::string_view bytes) {
    if (FEnded) return false;
    if (FBegun) return FeedDecoded(bytes);
    FStart.append(bytes);
    return FStart.size() < kLongestByteOrderMark || Begin();
  }

  void Finish() {
    if (!FBegun) Begin();
    if (FDecoder && !FEnded) {
      std::u16string text = std::move(FHighSurrogate);
      FDecoder->Finish(text);
      FeedUtf8(text::EncodeUtf8(text));
    }
    if (!FStream) StartParsing(true);
    FStream->Finish();
  }

  const TSpreadsheetReading& Reading() const { return FReading; }
  std::size_t RowTextLength() const { return FRowTextLength; }
  const std::vector<std::u16string>& FieldValues() const { return FFieldValues; }

  void OnField(std::string_view bytes, std::size_t wholeLength) override {
    const std::size_t column = FFieldCount++;
    if (FRecords == 0) {
      if (column < kMaxHeaderFields) {
        FFields.emplace_back(bytes);
        FFieldLengths.push_back(wholeLength);
      }
      return;
    }
    TakeField(column, bytes, wholeLength);
  }

  void OnRecordEnd(std::size_t firstLine, bool malformed) override {
    const std::size_t fields = FFieldCount;
    FFieldCount = 0;
    if (FRecords++ == 0) {
      if (TakeHeader(fields)) {
        if (malformed) CountMalformed(firstLine);
        return;
      }
      for (std::size_t i = 0; i < FFields.size(); ++i) TakeField(i, FFields[i], FFieldLengths[i]);
    }
    OnDataRecord(fields, firstLine, malformed);
    FAnyField = false;
  }

 private:
  bool Begin() {
    const text::TByteOrderMark mark = text::DetectByteOrderMark(FStart);
    if (mark.Encoding == text::teUtf16LE || mark.Encoding == text::teUtf16BE) {
      FDecoder.emplace(mark.Encoding);
    }
    FUtf8Only = mark.Encoding != text::teAnsi;
    FBegun = true;
    const std::string start = std::move(FStart);
    return FeedDecoded(std::string_view(start).substr(mark.Length));
  }

  // The bytes as UTF-8 up to a NUL, which ends the reading.
  bool FeedDecoded(std::string_view bytes) {
    if (!FDecoder) {
      const std::size_t nul = bytes.find('\0');
      FeedUtf8(bytes.substr(0, nul));
      if (nul != std::string_view::npos) EndAtNul();
      return !FEnded;
    }
    std::u16string text = std::move(FHighSurrogate);
    FHighSurrogate.clear();
    FDecoder->Decode(bytes, text);
    const std::size_t nul = text.find(u'\0');
    if (nul != std::u16string::npos) {
      text.resize(nul);
    } else if (!text.empty() && IsHighSurrogate(text.back())) {
      // Its pair may come with the next bytes: encoded alone it would be two U+FFFD.
      FHighSurrogate.push_back(text.back());
      text.pop_back();
    }
    FeedUtf8(text::EncodeUtf8(text));
    if (nul != std::u16string::npos) EndAtNul();
    return !FEnded;
  }

  void EndAtNul() {
    if (!FStream) StartParsing(true);
    FReading.NulLine = FStream->Line();
    FEnded = true;
  }

  void FeedUtf8(std::string_view bytes) {
    if (FStream) return FStream->Feed(bytes);
    FPending.append(bytes);
    if (FPending.size() >= kDetectionBytes) StartParsing(false);
  }

  void StartParsing(bool whole) {
    FReading.SeparatorDetected = !FOptions.Separator.has_value();
    FReading.Separator = FOptions.Separator.value_or(0);
    if (FReading.SeparatorDetected) FReading.Separator = DetectSeparator(FPending, whole);
    FStream.emplace(static_cast<char>(FReading.Separator), *this, FMaxFieldLength);
    const std::string pending = std::move(FPending);
    FStream->Feed(pending);
  }

  void DecodeInto(std::string_view bytes, std::u16string& field) const {
    field.clear();
    if (FUtf8Only) {
      text::AppendUtf8Replacing(bytes, true, field);
    } else {
      text::DecodeAnsiLine(bytes, field);
    }
    if (HasLineEnd(bytes)) NormaliseLineBreaks(field);
  }

  std::u16string Decoded(std::string_view bytes) const {
    std::u16string field;
    DecodeInto(bytes, field);
    return field;
  }

  // A field of a data record: decoded when it is the file name's or the text's column.
  void TakeField(std::size_t column, std::string_view bytes, std::size_t wholeLength) {
    FAnyField = FAnyField || !bytes.empty();
    if (column == 0) {  // a new record: a column it lacks is empty, not the last record's
      for (std::u16string& value : FFieldValues) value.clear();
    }
    if (column == FNameIndex) DecodeInto(bytes, FName);
    if (column == FTextIndex && !ByFields()) {
      DecodeInto(bytes, FText);
      FTextCutOff = wholeLength - bytes.size();
    }
    for (std::size_t i = 0; i < FFieldIndices.size(); ++i) {
      if (column == FFieldIndices[i]) DecodeInto(bytes, FFieldValues[i]);
    }
  }

  bool ByFields() const { return !FOptions.FieldColumns.empty() && !FOptions.TextWithFields; }

  // The first record: the header when chosen, or when detected; the columns it names.
  bool TakeHeader(std::size_t fields) {
    const auto isByName = [](const TColumnChoice& column) { return column.Number == 0; };
    const bool byName =
        isByName(FOptions.NameColumn) || isByName(FOptions.TextColumn) ||
        std::any_of(FOptions.FieldColumns.begin(), FOptions.FieldColumns.end(), isByName);
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < std::min(fields, FFields.size()); ++i) {
      names.push_back(Decoded(FFields[i]));
    }
    FReading.FirstRecord = names;
    FReading.FirstRecordFields = fields;
    FReading.HeaderDetected = !FOptions.Header.has_value();
    FReading.Header = FOptions.Header.value_or(byName || LooksLikeHeader(names));
    if (FReading.Header) FReading.HeaderNames = names;
    FNameIndex = ColumnIndex(FOptions.NameColumn);
    if (!ByFields()) FTextIndex = ColumnIndex(FOptions.TextColumn);
    for (const TColumnChoice& column : FOptions.FieldColumns) {
      FFieldIndices.push_back(ColumnIndex(column));
    }
    FFieldValues.resize(FFieldIndices.size());
    return FReading.Header;
  }

  bool LooksLikeHeader(const std::vector<std::u16string>& names) const {
    for (const TColumnChoice* column : {&FOptions.NameColumn, &FOptions.TextColumn}) {
      const std::size_t index = column->Number - 1;
      if (index < names.size() && IsHeaderWord(names[index])) return true;
    }
    return false;
  }

  std::size_t ColumnIndex(const TColumnChoice& column) const {
    if (column.Number > 0) return column.Number - 1;
    if (!FReading.Header) {
      throw TSpreadsheetColumnError("a column is chosen by name, but the file has no header row");
    }
    const auto& names = FReading.HeaderNames;
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::u16string& name) {
      return text::Trim(name) == text::Trim(column.Name);
    });
    if (found == names.end()) {
      throw TSpreadsheetColumnError("the header row has no column named '" +
                                    text::EncodeUtf8(column.Name) + "'");
    }
    return static_cast<std::size_t>(found - names.begin());
  }

  void OnDataRecord(std::size_t fields, std::size_t firstLine, bool malformed) {
    if (!FAnyField && !malformed) return;  // a blank record
    const std::size_t lastColumn = ByFields() ? FNameIndex : std::max(FNameIndex, FTextIndex);
    if (fields <= lastColumn) return CountMalformed(firstLine);
    if (text::IsBlank(FName) || !TextGiven()) return CountMalformed(firstLine);
    if (malformed) CountMalformed(firstLine);
    if (FRowsLeft == 0) {
      ++FReading.RowsPastLimit;
      return;
    }
    --FRowsLeft;
    FRowTextLength = FText.size() + FTextCutOff;
    FOnRow(FName, FText);
  }

  // The text, or with field columns any of their fields, is not blank.
  bool TextGiven() const {
    if (!ByFields()) return !text::IsBlank(FText);
    return std::any_of(FFieldValues.begin(), FFieldValues.end(),
                       [](const std::u16string& value) { return !text::IsBlank(value); });
  }

  void CountMalformed(std::size_t line) {
    ++FReading.MalformedRecords;
    if (FReading.MalformedLines.size() < kMaxToldLines) FReading.MalformedLines.push_back(line);
  }

  TSpreadsheetOptions FOptions;
  TRowSink FOnRow;
  std::size_t FRowsLeft;
  std::size_t FMaxFieldLength;
  TSpreadsheetReading FReading;
  std::string FStart;    // the first bytes, until they tell whether a byte-order mark is there
  std::string FPending;  // UTF-8 bytes until the separator is known
  bool FBegun = false;
  bool FEnded = false;
  bool FUtf8Only = false;                      // a byte-order mark said UTF-8 or UTF-16
  std::optional<text::TTextDecoder> FDecoder;  // UTF-16 only
  std::u16string FHighSurrogate;               // the last decoded unit, until its pair comes
  std::optional<TCsvStream> FStream;
  std::size_t FRecords = 0;
  std::size_t FFieldCount = 0;       // fields of the current record so far
  std::vector<std::string> FFields;  // the first record's, and their whole lengths
  std::vector<std::size_t> FFieldLengths;
  std::u16string FName, FText;  // the current record's, decoded
  std::size_t FTextCutOff = 0;
  bool FAnyField = false;  // the current record has a field that is not empty
  std::size_t FNameIndex = 0;
  std::size_t FTextIndex = 1;
  std::vector<std::size_t> FFieldIndices;    // of FOptions.FieldColumns
  std::vector<std::u16string> FFieldValues;  // the current record's, decoded
  std::size_t FRowTextLength = 0;
};

TSpreadsheetReader::TSpreadsheetReader(const TSpreadsheetOptions& options, TRowSink onRow,
                                       std::size_t maxRows, std::size_t maxFieldLength)
    : FImpl(std::make_unique<TImpl>(options, std::move(onRow), maxRows, maxFieldLength)) {}

TSpreadsheetReader::~TSpreadsheetReader() = default;

bool TSpreadsheetReader::Feed(std::string_view bytes) {
  return FImpl->Feed(bytes);
}

void TSpreadsheetReader::Finish() {
  FImpl->Finish();
}

TSpreadsheetReading TSpreadsheetReader::Reading() const {
  return FImpl->Reading();
}

std::size_t TSpreadsheetReader::RowTextLength() const {
  return FImpl->RowTextLength();
}

const std::vector<std::u16string>& TSpreadsheetReader::FieldValues() const {
  return FImpl->FieldValues();
}

TSpreadsheetReading ReadSpreadsheetRows(const std::filesystem::path& path,
                                        const TSpreadsheetOptions& options, const TRowSink& onRow,
                                        std::size_t maxRows) {
  TSpreadsheetReader reader(options, onRow, maxRows);
  files::ReadFileChunks(
      path, [&](std::string_view bytes) { return reader.Feed(bytes); },
      files::TFileKinds::kRegularOnly);
  reader.Finish();
  return reader.Reading();
}

}  // namespace list
