/*
 * Puts the result of an import into Portuguese sentences. ImportMessage opens with a sentence on
 * the number of rows imported and then appends a part for each further thing there is to tell.
 * Each added part brings its own CR LF in front, so a part can be missing without leaving a blank
 * line. Many of the fixed texts are cut where a number or name goes in, so the blanks at their
 * ends are part of the wording.
 */
#include "list/import_message.h"

#include <string_view>
#include <vector>

namespace list {
namespace {

constexpr std::u16string_view kCRLF = u"\r\n";
constexpr std::u16string_view kNothingImported =
    u"O ficheiro indicado está vazio ou no formato incorreto.\r\nNenhum código importado.";
// Used when rows were found but none fitted; the line on rows that did not fit then gives the
// reason.
constexpr std::u16string_view kNoneImportedOfFull = u"Nenhum código importado.";
constexpr std::u16string_view kOneImported = u"Foi importado UM código.";
constexpr std::u16string_view kManyImportedBefore = u"Foram importados ";
constexpr std::u16string_view kManyImportedAfter = u" códigos.";
// The 9999 is part of the wording here and in the plural below, not taken from TListRows::LastRow,
// so a change to the table's size has to be made in both texts.
constexpr std::u16string_view kOneNotFit = u"1 linha não coube na tabela (máximo 9999 linhas).";
constexpr std::u16string_view kManyNotFitAfter =
    u" linhas não couberam na tabela (máximo 9999 linhas).";
constexpr std::u16string_view kBackupBefore =
    u"A lista guardada tem mais linhas do que a tabela: antes de a gravar, o ficheiro completo "
    u"fica guardado como ";
constexpr std::u16string_view kBackupAfter = u".";
constexpr std::u16string_view kNulLineBefore = u"A leitura parou na linha ";
constexpr std::u16string_view kNulLineAfter =
    u": tem um carácter NUL, e as linhas depois dele não foram lidas.";

constexpr std::u16string_view kOneCutBefore = u"1 texto longo demais ficou cortado em ";
constexpr std::u16string_view kManyCutMiddle = u" textos longos demais ficaram cortados em ";
constexpr std::u16string_view kCutAfter = u" caracteres (";
constexpr std::u16string_view kOneRow = u"linha ";
constexpr std::u16string_view kManyRows = u"linhas ";
constexpr std::size_t kRowsNamed = 10;  // then "…"
constexpr std::u16string_view kLooksLikeSpreadsheet =
    u"O ficheiro parece uma folha de cálculo (campos entre aspas): importa-o escolhendo "
    u"\"Folha de cálculo\" no tipo de ficheiro.";
constexpr std::u16string_view kSeparatorDetected = u"Separador detetado: ";
constexpr std::u16string_view kHeaderTaken = u"A primeira linha foi lida como cabeçalho.";
constexpr std::u16string_view kMalformedBefore =
    u" com problemas (colunas a menos, ficheiro ou "
    u"texto vazio, ou aspas incorretas), nas linhas ";

// The digits are ASCII, so each char widens to the same character in UTF-16. Large numbers get no
// grouping marks.
std::u16string Decimal(std::size_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string NotFitLine(std::size_t notFit) {
  // One row has a sentence of its own because noun and verb both change with the number.
  if (notFit == 1) return std::u16string(kOneNotFit);
  return Decimal(notFit) + std::u16string(kManyNotFitAfter);
}

// "3 textos longos demais ficaram cortados em 2954 caracteres (linhas 4, 9, 12)."
std::u16string CutLine(const std::vector<int>& rows) {
  // Expects at least one row, which ImportMessage makes sure of. A single cut in row 4 ends in
  // "(linha 4).", without the plural.
  std::u16string line = rows.size() == 1 ? std::u16string(kOneCutBefore)
                                         : Decimal(rows.size()) + std::u16string(kManyCutMiddle);
  line += Decimal(kLongestImportedText) + std::u16string(kCutAfter);
  line += rows.size() == 1 ? kOneRow : kManyRows;
  for (std::size_t i = 0; i < rows.size() && i < kRowsNamed; ++i) {
    if (i > 0) line += u", ";
    line += Decimal(static_cast<std::size_t>(rows[i]));
  }
  // With eleven rows the first ten are named and the mark stands for the last; the count at the
  // start of the line still says 11.
  if (rows.size() > kRowsNamed) line += u", …";
  return line + u").";
}

std::u16string SeparatorName(char16_t separator) {
  // A tab would be invisible between quotes, so it is given by name; a semicolon appears as ";" in
  // its quotes.
  return separator == u'\t' ? u"Tab" : u"\"" + std::u16string(1, separator) + u"\"";
}

// What a spreadsheet import detected and which records it could not take as they were.
std::u16string SpreadsheetLines(const TSpreadsheetReading& sheet) {
  // Stays empty when there is nothing to tell, so the caller can append it as it is.
  std::u16string lines;
  // The separator is named only when it was detected.
  if (sheet.SeparatorDetected) {
    lines += std::u16string(kCRLF) + std::u16string(kSeparatorDetected) +
             SeparatorName(sheet.Separator) + u".";
  }
  if (sheet.Header) lines += std::u16string(kCRLF) + std::u16string(kHeaderTaken);
  if (sheet.MalformedRecords > 0) {
    lines += std::u16string(kCRLF) + Decimal(sheet.MalformedRecords) +
             (sheet.MalformedRecords == 1 ? u" registo" : u" registos") +
             std::u16string(kMalformedBefore);
    for (std::size_t i = 0; i < sheet.MalformedLines.size(); ++i) {
      lines += (i > 0 ? u", " : u"") + Decimal(sheet.MalformedLines[i]);
    }
    // The list of lines can be shorter than the count of records; the mark then shows that more
    // follow and takes the place of the full stop.
    lines += sheet.MalformedRecords > sheet.MalformedLines.size() ? u", …" : u".";
  }
  return lines;
}

}  // namespace

std::u16string SavedListTooLongMessage(const TImportResult& result,
                                       std::u16string_view backupName) {
  // The backup sentence comes last, after all that ImportMessage has to say, and the full stop
  // follows the name directly.
  return ImportMessage(result) + std::u16string(kCRLF) + std::u16string(kBackupBefore) +
         std::u16string(backupName) + std::u16string(kBackupAfter);
}

std::u16string ImportMessage(const TImportResult& result) {
  std::u16string message;
  if (result.Imported == 0) {
    // A file whose rows all fell past the last row was neither empty nor wrong.
    message = result.NotFit == 0 ? kNothingImported : kNoneImportedOfFull;
  } else if (result.Imported == 1) {
    message = kOneImported;
  } else {
    message = std::u16string(kManyImportedBefore) + Decimal(result.Imported) +
              std::u16string(kManyImportedAfter);
  }
  if (result.NotFit > 0) message += std::u16string(kCRLF) + NotFitLine(result.NotFit);
  // CutLine is called only with rows to name, since its wording has no form for none.
  if (!result.CutRows.empty()) message += std::u16string(kCRLF) + CutLine(result.CutRows);
  // ImportSpreadsheetFile fills Sheet; for a plain list import it stays empty and adds nothing.
  if (result.Sheet) message += SpreadsheetLines(*result.Sheet);
  if (result.LooksLikeSpreadsheet)
    message += std::u16string(kCRLF) + std::u16string(kLooksLikeSpreadsheet);
  // Zero means that no NUL ended the reading.
  if (result.NulLine > 0) {
    message += std::u16string(kCRLF) + std::u16string(kNulLineBefore) + Decimal(result.NulLine) +
               std::u16string(kNulLineAfter);
  }
  return message;
}

}  // namespace list
