/*
 * Assembles the text of a SEPA credit transfer, one value per line, from fields that are first
 * checked one by one. A reader knows a value by the position of its line, so an optional value
 * that is missing leaves an empty line unless nothing follows it. The helpers return an empty
 * string for a value not given and throw TContentError for a bad one. The size of the whole is
 * checked last, because fields within their own limits can still be too long together.
 */
#include "content/sepa.h"

#include <string_view>
#include <vector>

#include "content/content_error.h"
#include "content/field_checks.h"
#include "content/iban.h"

namespace content {
namespace {

constexpr std::size_t kLongestName = 70;
constexpr std::size_t kLongestReference = 35;
constexpr std::size_t kLongestRemittance = 140;
constexpr std::size_t kLongestInformation = 70;
constexpr std::size_t kLongestPayload = 331;  // bytes
constexpr std::size_t kPurposeLength = 4;
constexpr std::size_t kMostEuroDigits = 9;  // 999999999.99
constexpr std::size_t kMostDecimals = 2;

// Always throws, so the code after a call in Amount runs only for values that passed that test.
void RefuseAmount(const std::string& english, const std::string& portuguese) {
  throw TContentError("amount", english, portuguese);
}

// "EUR" and the amount with its two decimals, or nothing when none is given.
std::string Amount(std::string_view value) {
  if (value.empty()) return "";
  // The first point or comma is taken as the decimal mark, so thousands separators are refused:
  // "1.234,50" leaves "234,50" as cents, which are not all digits.
  const std::size_t point = value.find_first_of(".,");
  std::string_view euros = value.substr(0, point);
  const std::string_view cents = point == std::string_view::npos ? "" : value.substr(point + 1);
  const auto isDigits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // isDigits is true for an empty part, hence the separate tests: ".50" and "12." are refused,
  // while "12" passes because it has no mark at all.
  if (euros.empty() || !isDigits(euros) || !isDigits(cents) ||
      (point != std::string_view::npos && cents.empty())) {
    RefuseAmount("not an amount in euros (as 12.50)", "não é um montante em euros (como 12,50)");
  }
  // Must come before the padding below, where the unsigned subtraction would wrap round for more
  // than two decimals.
  if (cents.size() > kMostDecimals) {
    RefuseAmount("has more than 2 decimals (cents are the smallest unit)",
                 "tem mais de 2 casas decimais (o cêntimo é a unidade mais pequena)");
  }
  while (euros.size() > 1 && euros.front() == '0') euros.remove_prefix(1);
  // "12,5" gets one zero and ends as EUR12.50; "12" gets two.
  const std::string decimals = std::string(cents) + std::string(kMostDecimals - cents.size(), '0');
  // Counted after the leading zeros are gone, so "0000000012" is 2 digits and not 10.
  if (euros.size() > kMostEuroDigits) {
    RefuseAmount("over the most a transfer code takes (999999999.99)",
                 "acima do máximo de um código de transferência (999999999,99)");
  }
  // One zero is always left in euros, so this also catches "000" and "0,0".
  if (euros == "0" && decimals == "00") {
    RefuseAmount("must be at least 0.01", "tem de ser pelo menos 0,01");
  }
  return "EUR" + std::string(euros) + "." + decimals;
}

std::string Purpose(std::string_view value) {
  const std::string purpose = UpperCase(value);
  if (!purpose.empty() &&
      (purpose.size() != kPurposeLength ||
       purpose.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") != std::string::npos)) {
    throw TContentError("purpose", "not a purpose code (4 letters, as GDDS)",
                        "não é um código de finalidade (4 letras, como GDDS)");
  }
  return purpose;
}

std::string Reference(const TSepaTransfer& transfer) {
  // Spaces go before the length check, so a reference typed in groups is not charged for them.
  const std::string reference = WithoutSpaces(transfer.Reference);
  CheckText("reference", reference, kLongestReference);
  if (!reference.empty() && !transfer.Remittance.empty()) {
    throw TContentError("reference", "give either a reference or a remittance text, not both",
                        "indica a referência ou o texto da transferência, não os dois");
  }
  // HasMod97Check takes capitals only, so an upper-case copy is tested while the reference is
  // returned in the case it was typed. References that do not start with RF have no check digits
  // tested.
  if (UpperCase(reference).starts_with("RF") && !HasMod97Check(UpperCase(reference))) {
    throw TContentError("reference", "an RF creditor reference whose check digits do not match",
                        "uma referência RF cujos dígitos de controlo não conferem");
  }
  return reference;
}

}  // namespace

TBuiltContent SepaContent(const TSepaTransfer& transfer) {
  CheckGiven("name", transfer.Name);
  CheckText("name", transfer.Name, kLongestName);
  const std::string iban = CheckedIban("iban", transfer.Iban);
  // CheckedBic refuses an empty value, so a missing BIC bypasses it and becomes an empty line.
  const std::string bic = transfer.Bic.empty() ? "" : CheckedBic("bic", transfer.Bic);
  const std::string amount = Amount(transfer.Amount);
  const std::string purpose = Purpose(transfer.Purpose);
  const std::string reference = Reference(transfer);
  CheckText("remittance", transfer.Remittance, kLongestRemittance);
  CheckText("information", transfer.Information, kLongestInformation);
  // The order is the format: moving an entry changes what a reader takes it for. With no BIC and
  // nothing after the amount, the fifth line stays empty and the text ends at the amount.
  std::vector<std::string> lines = {"BCD",
                                    "002",
                                    "1",
                                    "SCT",
                                    bic,
                                    transfer.Name,
                                    iban,
                                    amount,
                                    purpose,
                                    reference,
                                    transfer.Remittance,
                                    transfer.Information};
  while (lines.back().empty()) lines.pop_back();
  std::string text;
  // The break goes before each line but the first, which works because "BCD" is never empty.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  // Counted with CR LF between the lines, the guideline's other separator and the one the
  // window's text box holds, so that the text fits whichever way it is written.
  const std::size_t withCrLf = text.size() + lines.size() - 1;
  if (withCrLf > kLongestPayload) {
    const std::string size = std::to_string(withCrLf);
    throw TContentError("sepa", "the transfer takes " + size + " bytes, over the 331 allowed",
                        "a transferência ocupa " + size + " bytes, acima dos 331 permitidos");
  }
  return {text, TMinimumLevel::kM};
}

}  // namespace content
