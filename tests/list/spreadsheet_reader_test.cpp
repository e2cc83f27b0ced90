/*
 * Feeds exports written as byte strings to TSpreadsheetReader and checks the rows its callback
 * receives and what it reports about separator, header and malformed records. The plain cases go
 * through Read, which feeds the pieces, calls Finish and then takes the report. Tests that need a
 * row's whole text length or its field values build the reader themselves and ask it from inside
 * the callback, while that row is current. The last test reads back what FormatSpreadsheet wrote.
 */
#include "list/spreadsheet_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list/spreadsheet_writer.h"

namespace list {
namespace {

using TRows = std::vector<TListRow>;

struct TSheetRead {
  TRows Rows;
  TSpreadsheetReading Reading;
};

// Fed whole, or a piece of piece bytes at a time, as a file is read.
TSheetRead Read(std::string_view bytes, const TSpreadsheetOptions& options = {},
                std::size_t piece = std::string_view::npos, std::size_t maxField = kNoLineLimit) {
  TSheetRead read;
  TSpreadsheetReader reader(
      options,
      [&](std::u16string_view name, std::u16string_view text) {
        // The views are copied into strings because the rows are compared after the reader is
        // gone.
        read.Rows.push_back({std::u16string(name), std::u16string(text)});
      },
      kNoRowLimit, maxField);
  // With piece at npos, substr gives the whole input and at becomes npos after the first pass,
  // which ends the loop.
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    if (!reader.Feed(bytes.substr(at, piece))) break;
  }
  // Finish comes before the report is taken, and it ends a last record that has no line end, such
  // as b2's in GoogleSheetsNoFinalLineEnd.
  reader.Finish();
  read.Reading = reader.Reading();
  return read;
}

// Writes the mark FF FE and then each unit with its low byte first, so é (00E9) becomes E9 00. A
// character outside the basic plane is two units and gives four bytes.
std::string Utf16LE(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

struct TSheetCase {
  const char* Name;
  std::string Bytes;
  // A line break inside a quoted field is expected as CRLF even where the file has a lone LF.
  TRows Rows;
  char16_t Separator;
  bool Header;
  std::vector<std::size_t> MalformedLines = {};
};

// What the programs people use write, built here byte for byte.
const TSheetCase kSheetCases[] = {
    {"LibreOfficeDefault",
     "ficheiro,texto,notas\n"
     "etiqueta_01,Olá mundo,\n"
     "etiqueta_02,\"Rua da Paz, 12\",x\n"
     "etiqueta_03,\"Diz \"\"especial\"\"\",\n",
     {{u"etiqueta_01", u"Olá mundo"},
      {u"etiqueta_02", u"Rua da Paz, 12"},
      {u"etiqueta_03", u"Diz \"especial\""}},
     u',',
     true},
    {"ExcelCsvUtf8",
     "\xEF\xBB\xBF"
     "Ficheiro;Texto\r\n"
     "caf\xC3\xA9;\"linha 1\r\nlinha 2\"\r\n"
     "dois;\"a;b\"\r\n",
     {{u"café", u"linha 1\r\nlinha 2"}, {u"dois", u"a;b"}},
     u';',
     true},
    {"ExcelUnicodeText",
     Utf16LE(u"Nome\tConteúdo\r\nação\t\"tab\there\"\r\n東京\t\"aspas \"\"x\"\" 😀\"\r\n"),
     {{u"ação", u"tab\there"}, {u"東京", u"aspas \"x\" 😀"}},
     u'\t',
     true},
    {"GoogleSheetsNoFinalLineEnd",
     "a1,https://selvar.example/?q=1\nb2,\"linha\nquebrada\"",
     {{u"a1", u"https://selvar.example/?q=1"}, {u"b2", u"linha\r\nquebrada"}},
     u',',
     false},
    {"WindowsCodePageWithoutMark",
     "nome;texto\r\n\xE7\xE3o;\x80 5\r\n",
     {{u"ção", u"€ 5"}},
     u';',
     true},
    {"CrOnlyLineEnds", "x,1\ry,2\r", {{u"x", u"1"}, {u"y", u"2"}}, u',', false},
    // Separators that fit equally: the earlier of tab, semicolon, comma; none fits: the comma.
    {"TabAndCommaFitEqually", "a\tb,c\nd\te,f\n", {{u"a", u"b,c"}, {u"d", u"e,f"}}, u'\t', false},
    {"SemicolonAndCommaFitEqually",
     "a;b,c\nd;e,f\n",
     {{u"a", u"b,c"}, {u"d", u"e,f"}},
     u';',
     false},
    {"NoSeparatorFits", "um\ndois\n", {}, u',', false, {1, 2}},
    // The byte-order mark is no part of the first field, with or without a header.
    {"Utf8MarkWithoutHeader",
     "\xEF\xBB\xBF"
     "a,1\nb,2\n",
     {{u"a", u"1"}, {u"b", u"2"}},
     u',',
     false},
    {"Utf16MarkWithoutHeader",
     Utf16LE(u"a\t1\r\nb\t2\r\n"),
     {{u"a", u"1"}, {u"b", u"2"}},
     u'\t',
     false},
    // Malformed records are read on, and told by the line they start on.
    {"UnclosedQuoteAtTheEnd",
     "a,1\nb,\"never closed\nc,3\n",
     {{u"a", u"1"}, {u"b", u"never closed\r\nc,3\r\n"}},
     u',',
     false,
     {2}},
    {"QuoteInsideAndAfterQuotes",
     "a,fo\"o\nb,\"x\"y\nc,ok\n",
     {{u"a", u"fo\"o"}, {u"b", u"xy"}, {u"c", u"ok"}},
     u',',
     false,
     {1, 2}},
    {"TooFewFieldsAndEmptyText",
     "a,1\nsozinho\n\nb,\nc,3\n,,\n",
     {{u"a", u"1"}, {u"c", u"3"}},
     u',',
     false,
     {2, 4}},
};

class SpreadsheetReading : public ::testing::TestWithParam<TSheetCase> {};

TEST_P(SpreadsheetReading, GivesTheRowsAndTellsWhatItDetected) {
  const TSheetCase& c = GetParam();
  // Pieces of 1 and 7 bytes cut through byte-order marks, CRLF pairs, doubled quotes and
  // multi-byte characters, so the reader must carry its state from one Feed to the next.
  for (std::size_t piece : {std::string_view::npos, std::size_t{1}, std::size_t{7}}) {
    const TSheetRead read = Read(c.Bytes, {}, piece);
    EXPECT_EQ(read.Rows, c.Rows) << "pieces of " << piece;
    EXPECT_EQ(read.Reading.Separator, c.Separator);
    // No case chooses a separator, so this holds even where none fits and the comma is taken.
    EXPECT_TRUE(read.Reading.SeparatorDetected);
    EXPECT_EQ(read.Reading.Header, c.Header);
    EXPECT_EQ(read.Reading.MalformedLines, c.MalformedLines) << "pieces of " << piece;
    EXPECT_EQ(read.Reading.MalformedRecords, c.MalformedLines.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, SpreadsheetReading, ::testing::ValuesIn(kSheetCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SpreadsheetReading, ColumnsChosenByNameOrNumber) {
  const std::string bytes = "id,texto,ficheiro\n1,Olá,um\n2,Adeus,dois\n";
  // Header is left unset here: the names are found in the first record, which therefore gives no
  // row.
  TSpreadsheetOptions byName;
  byName.NameColumn = TColumnChoice::ByName(u"ficheiro");
  byName.TextColumn = TColumnChoice::ByName(u"texto");
  const TRows expected = {{u"um", u"Olá"}, {u"dois", u"Adeus"}};
  EXPECT_EQ(Read(bytes, byName).Rows, expected);
  TSpreadsheetOptions byNumber;
  // Numbers count from 1, so 3 is ficheiro and 2 is texto, the same columns as chosen by name
  // above.
  byNumber.NameColumn = TColumnChoice::ByNumber(3);
  byNumber.TextColumn = TColumnChoice::ByNumber(2);
  byNumber.Header = true;
  EXPECT_EQ(Read(bytes, byNumber).Rows, expected);
  // Told that the first record is data, it is a row.
  byNumber.Header = false;
  EXPECT_EQ(Read(bytes, byNumber).Rows.front(), (TListRow{u"ficheiro", u"texto"}));

  TSpreadsheetOptions missing;
  missing.TextColumn = TColumnChoice::ByName(u"conteúdo");
  EXPECT_THROW(Read(bytes, missing), TSpreadsheetColumnError);
  // With the first record declared to be data there are no names to search, so a column chosen by
  // name is an error here as well.
  missing.Header = false;
  EXPECT_THROW(Read(bytes, missing), TSpreadsheetColumnError);
}

TEST(SpreadsheetReading, ChosenSeparatorAndNulEnd) {
  TSpreadsheetOptions semicolon;
  semicolon.Separator = u';';
  const TSheetRead read = Read(std::string_view("a;1,5\nb;2\n\nc;x\0d;4\n", 18), semicolon);
  EXPECT_EQ(read.Rows, (TRows{{u"a", u"1,5"}, {u"b", u"2"}, {u"c", u"x"}}));
  EXPECT_FALSE(read.Reading.SeparatorDetected);
  EXPECT_EQ(read.Reading.NulLine, 4u);
}

TEST(SpreadsheetReading, ALongFieldIsKeptCutWithItsWholeLength) {
  const std::string text(300000, 'x');
  std::size_t length = 0;
  // The callback needs the reader that is being built with it, so it goes through this pointer,
  // which must be set before the first Feed.
  TSpreadsheetReader* current = nullptr;
  std::size_t rows = 0;
  TSpreadsheetReader reader(
      {},
      [&](std::u16string_view, std::u16string_view kept) {
        EXPECT_EQ(kept.size(), 1000u);
        // The callback gets the 1000 units kept, while RowTextLength still tells all 300000 of the
        // field.
        length = current->RowTextLength();
        ++rows;
      },
      kNoRowLimit, 1000);
  current = &reader;
  reader.Feed("etiqueta,\"" + text + "\"\n");
  reader.Finish();
  EXPECT_EQ(rows, 1u);
  EXPECT_EQ(length, text.size());
}

// With field columns the text column is not read; a record shorter than a field's column gives
// that field empty (not the previous record's), and a record with every field blank gives no row.
TEST(SpreadsheetReading, FieldColumnsKeepTheirFieldsForEachRow) {
  TSpreadsheetOptions options;
  // The values come in the order of this list, not of the file: Senha, the third column, is first,
  // then column 2.
  options.FieldColumns = {TColumnChoice::ByName(u"Senha"), TColumnChoice::ByNumber(2)};
  std::vector<std::vector<std::u16string>> fields;
  std::vector<std::u16string> names;
  TSpreadsheetReader* current = nullptr;
  TSpreadsheetReader reader(options, [&](std::u16string_view name, std::u16string_view) {
    names.emplace_back(name);
    fields.push_back(current->FieldValues());
  });
  current = &reader;
  // The record of cafe ends before Senha, so that value must be empty and not casa's "se,gredo".
  // The record of vazio has a name but blank fields, so it gives no row and is the one malformed
  // record.
  reader.Feed("ficheiro,Rede,Senha\ncasa,Casa,\"se,gredo\"\ncafe,Café\nvazio,,\n");
  reader.Finish();
  EXPECT_EQ(names, (std::vector<std::u16string>{u"casa", u"cafe"}));
  EXPECT_EQ(fields,
            (std::vector<std::vector<std::u16string>>{{u"se,gredo", u"Casa"}, {u"", u"Café"}}));
  EXPECT_EQ(reader.Reading().MalformedRecords, 1u);
}

// With the text kept beside the fields (the window's import), the rows are those the text column
// alone gives, as without field columns: a blank text leaves its row out whatever its fields.
TEST(SpreadsheetReading, TheTextKeptWithFieldsGivesTheSameRows) {
  const std::string bytes = "ficheiro,texto,Preço\na,um,\"1,50\"\nb,,2\nc,três\n";
  std::vector<TListRow> rows;
  std::vector<std::vector<std::u16string>> fields;
  TSpreadsheetOptions options;
  // Column 1 also serves as the name column, so one column may be used for both.
  options.FieldColumns = {TColumnChoice::ByNumber(1), TColumnChoice::ByNumber(3)};
  options.TextWithFields = true;
  TSpreadsheetReader* current = nullptr;
  TSpreadsheetReader reader(options, [&](std::u16string_view name, std::u16string_view text) {
    rows.push_back({std::u16string(name), std::u16string(text)});
    fields.push_back(current->FieldValues());
  });
  current = &reader;
  reader.Feed(bytes);
  reader.Finish();
  // Reading the same bytes with default options gives the rows to compare with: b is left out for
  // its blank text although its price is 2, and c stays with an empty price.
  EXPECT_EQ(rows, Read(bytes).Rows);
  EXPECT_EQ(rows, (std::vector<TListRow>{{u"a", u"um"}, {u"c", u"três"}}));
  EXPECT_EQ(fields, (std::vector<std::vector<std::u16string>>{{u"a", u"1,50"}, {u"c", u""}}));
}

TEST(SpreadsheetRoundTrip, ExportedRowsComeBackByteForByte) {
  // The rows hold what quoting must protect: outer blanks, every separator tried, quotes, a line
  // break and a leading tab.
  const TRows rows = {{u"a", u"plain"},
                      {u"b c", u" blanks around "},
                      {u"d", u"semi;colon, comma \"quotes\""},
                      {u"e", u"two\r\nlines"},
                      {u"東京", u"Olá € ✓ 😀"},
                      {u"=f", u"\ttab"}};
  for (char16_t separator : {u';', u',', u'\t'}) {
    const std::string bytes = FormatSpreadsheet(rows, separator);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // No options are passed, so the separator must be detected although one text holds both a
    // semicolon and a comma.
    const TSheetRead read = Read(bytes);
    EXPECT_EQ(read.Rows, rows) << "separator " << int(separator);
    EXPECT_EQ(read.Reading.Separator, separator);
    // The written header must be recognised as one, or it would come back as an extra first row.
    EXPECT_TRUE(read.Reading.Header);
    EXPECT_EQ(read.Reading.MalformedRecords, 0u);
  }
}

}  // namespace
}  // namespace list
