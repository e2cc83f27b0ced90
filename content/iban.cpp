#include "content/iban.h"

#include <algorithm>

#include "content/content_error.h"
#include "content/field_checks.h"

namespace content {
namespace {

constexpr std::size_t kShortestIban = 15;  // Norway's
constexpr std::size_t kLongestIban = 34;

struct TIbanLength {
  std::string_view Country;
  std::size_t Length;
};

// The lengths of the IBAN registry (SWIFT) for the countries and territories of the SEPA schemes.
constexpr TIbanLength kIbanLengths[] = {
    {"AD", 24}, {"AL", 28}, {"AT", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28},
    {"CZ", 24}, {"DE", 22}, {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FR", 27},
    {"GB", 22}, {"GI", 23}, {"GR", 27}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IS", 26},
    {"IT", 27}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"MC", 27}, {"MD", 24},
    {"ME", 22}, {"MK", 19}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PT", 25},
    {"RO", 24}, {"RS", 22}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"VA", 22},
};

bool IsLetter(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetterOrDigit(char c) {
  return IsLetter(c) || IsDigit(c);
}
bool AllOf(std::string_view part, bool (*test)(char)) {
  return std::all_of(part.begin(), part.end(), test);
}

}  // namespace

bool HasMod97Check(std::string_view reference) {
  if (reference.size() < 4) return false;
  const std::string rearranged =
      std::string(reference.substr(4)) + std::string(reference.substr(0, 4));
  unsigned remainder = 0;
  for (const char c : rearranged) {
    if (IsDigit(c)) {
      remainder = (remainder * 10 + static_cast<unsigned>(c - '0')) % 97;
    } else if (IsLetter(c)) {
      remainder = (remainder * 100 + static_cast<unsigned>(c - 'A' + 10)) % 97;
    } else {
      return false;
    }
  }
  return remainder == 1;
}

std::string CheckedIban(std::string_view field, std::string_view value) {
  CheckGiven(field, value);
  const std::string iban = UpperCase(WithoutSpaces(value));
  if (iban.size() < kShortestIban || iban.size() > kLongestIban ||
      !AllOf(iban.substr(0, 2), IsLetter) || !AllOf(iban.substr(2, 2), IsDigit) ||
      !AllOf(iban, IsLetterOrDigit)) {
    throw TContentError(field, "not an IBAN (two letters, two check digits, the account; 15 to 34)",
                        "não é um IBAN (duas letras, dois dígitos de controlo, a conta; 15 a 34)");
  }
  const std::string_view country = std::string_view(iban).substr(0, 2);
  for (const TIbanLength& entry : kIbanLengths) {
    if (entry.Country == country && entry.Length != iban.size()) {
      const std::string length = std::to_string(entry.Length);
      throw TContentError(field,
                          "an IBAN of " + std::string(country) + " has " + length +
                              " characters, not " + std::to_string(iban.size()),
                          "um IBAN de " + std::string(country) + " tem " + length +
                              " caracteres, não " + std::to_string(iban.size()));
    }
  }
  if (!HasMod97Check(iban)) {
    throw TContentError(
        field, "the check digits do not match the account (mod 97): a digit is wrong",
        "os dígitos de controlo não conferem com a conta (mod 97): há um dígito errado");
  }
  return iban;
}

std::string CheckedBic(std::string_view field, std::string_view value) {
  const std::string bic = UpperCase(WithoutSpaces(value));
  const std::string_view view = bic;
  if ((bic.size() != 8 && bic.size() != 11) || !AllOf(view.substr(0, 6), IsLetter) ||
      !AllOf(view.substr(6), IsLetterOrDigit)) {
    throw TContentError(field, "not a BIC (8 or 11 letters and digits, as BANKPTPLXXX)",
                        "não é um BIC (8 ou 11 letras e algarismos, como BANKPTPLXXX)");
  }
  return bic;
}

}  // namespace content
