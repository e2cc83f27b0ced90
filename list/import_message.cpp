#include "list/import_message.h"

#include <string_view>

namespace list {
namespace {

constexpr std::u16string_view kCRLF = u"\r\n";
constexpr std::u16string_view kNothingImported =
    u"O ficheiro indicado está vazio ou no formato incorreto.\r\nNenhum código importado.";
constexpr std::u16string_view kNoneImportedOfFull = u"Nenhum código importado.";
constexpr std::u16string_view kOneImported = u"Foi importado UM código.";
constexpr std::u16string_view kManyImportedBefore = u"Foram importados ";
constexpr std::u16string_view kManyImportedAfter = u" códigos.";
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

std::u16string Decimal(std::size_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string NotFitLine(std::size_t notFit) {
  if (notFit == 1) return std::u16string(kOneNotFit);
  return Decimal(notFit) + std::u16string(kManyNotFitAfter);
}

}  // namespace

std::u16string SavedListTooLongMessage(const TImportResult& result,
                                       std::u16string_view backupName) {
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
  if (result.NulLine > 0) {
    message += std::u16string(kCRLF) + std::u16string(kNulLineBefore) + Decimal(result.NulLine) +
               std::u16string(kNulLineAfter);
  }
  return message;
}

}  // namespace list
