/*
 * Brings a typed IBAN or BIC to its electronic form, or throws TContentError with an English and a
 * Portuguese message. An IBAN is checked from coarse to fine: shape, country, length, kinds of
 * characters in the account, range of the check digits, then mod 97. The order matters, because
 * later steps index into the text on the strength of earlier ones, and the general mod 97 message
 * comes only when nothing more exact can be said. The country formats sit in one constant table,
 * in a short notation that is parsed at each use.
 */
#include "content/iban.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/content_error.h"
#include "content/field_checks.h"

namespace content {
namespace {

constexpr std::size_t kShortestIban = 15;  // Norway's
// A first bound only: the longest format in the table below, MT's 4a5n18c, gives 31, and
// CheckedIban then asks for the country's exact length.
constexpr std::size_t kLongestIban = 34;
// Also the index at which the account starts.
constexpr std::size_t kCountryAndCheckDigits = 4;
// ISO 7064 mod 97-10 gives check digits from 02 to 98; 00, 01 and 99 also pass the mod 97 test
// (as 97, 98 and 02) but are never issued.
constexpr int kLowestCheckDigits = 2;
constexpr int kHighestCheckDigits = 98;

struct TIbanFormat {
  std::string_view Country;
  // The account part (BBAN) in the registry's notation: parts of a number of characters, each
  // "n" (digits), "a" (capital letters) or "c" (letters or digits).
  std::string_view Bban;
};

// The IBAN registry (SWIFT, ISO 13616) for the countries and territories of the SEPA schemes
// (the EPC's list); the territories that use another country's IBAN are under that country.
constexpr TIbanFormat kSepaIbanFormats[] = {
    {"AD", "4n4n12c"},   {"AL", "8n16c"},     {"AT", "5n11n"},       {"BE", "3n7n2n"},
    {"BG", "4a4n2n8c"},  {"CH", "5n12c"},     {"CY", "3n5n16c"},     {"CZ", "4n6n10n"},
    {"DE", "8n10n"},     {"DK", "4n9n1n"},    {"EE", "2n14n"},       {"ES", "4n4n1n1n10n"},
    {"FI", "3n11n"},     {"FR", "5n5n11c2n"}, {"GB", "4a6n8n"},      {"GI", "4a15c"},
    {"GR", "3n4n16c"},   {"HR", "7n10n"},     {"HU", "3n4n1n15n1n"}, {"IE", "4a6n8n"},
    {"IS", "4n2n6n10n"}, {"IT", "1a5n5n12c"}, {"LI", "5n12c"},       {"LT", "5n11n"},
    {"LU", "3n13c"},     {"LV", "4a13c"},     {"MC", "5n5n11c2n"},   {"MD", "2c18c"},
    {"ME", "3n13n2n"},   {"MK", "3n10c2n"},   {"MT", "4a5n18c"},     {"NL", "4a10n"},
    {"NO", "4n6n1n"},    {"PL", "8n16n"},     {"PT", "4n4n11n2n"},   {"RO", "4a16c"},
    {"RS", "3n13n2n"},   {"SE", "3n16n1n"},   {"SI", "5n8n2n"},      {"SK", "4n6n10n"},
    {"SM", "1a5n5n12c"}, {"VA", "3n15n"},
};

// One part of an account's format: Length characters of one kind.
struct TBbanPart {
  std::size_t Length = 0;
  char Kind = 'c';
};

// The parts of a format in the registry's notation, in order.
std::vector<TBbanPart> BbanParts(std::string_view format) {
  std::vector<TBbanPart> parts;
  TBbanPart part;
  // Digits build up the length and the letter after them closes the part: "11n" goes to 1, then 1
  // * 10 + 1 = 11, and is stored as 11 digits.
  for (const char c : format) {
    if (c >= '0' && c <= '9') {
      part.Length = part.Length * 10 + static_cast<std::size_t>(c - '0');
    } else {
      part.Kind = c;
      parts.push_back(part);
      // Without this reset the next number would be appended to the last one: "4n6n" would give 4
      // and 46.
      part = {};
    }
  }
  return parts;
}

// The four leading characters plus the parts of the account: for NO, 4n6n1n gives 4 + 4 + 6 + 1 =
// 15.
std::size_t IbanLength(std::string_view format) {
  std::size_t length = kCountryAndCheckDigits;
  for (const TBbanPart& part : BbanParts(format)) length += part.Length;
  return length;
}

// Null when the country is not in the table, otherwise a pointer into the constant table, valid
// for the whole run. The match is exact, so country must be in capitals.
const TIbanFormat* SepaIbanFormat(std::string_view country) {
  for (const TIbanFormat& format : kSepaIbanFormats) {
    if (format.Country == country) return &format;
  }
  return nullptr;
}

// Capitals A to Z only, so text is upper-cased before it gets here; the UTF-8 bytes of an accented
// letter fail both this test and IsDigit.
bool IsLetter(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetterOrDigit(char c) {
  return IsLetter(c) || IsDigit(c);
}
// True for an empty part, so lengths have to be checked apart.
bool AllOf(std::string_view part, bool (*test)(char)) {
  return std::all_of(part.begin(), part.end(), test);
}

// "characters 5 to 8 are letters" of a part, in English and in Portuguese.
std::pair<std::string, std::string> PartWords(std::size_t first, std::size_t last, bool digits) {
  // A part of one character gets the singular, as the 1a that opens an account of IT: "character 5
  // is a letter".
  if (first == last) {
    const std::string at = std::to_string(first);
    return {"character " + at + (digits ? " is a digit" : " is a letter"),
            "o carácter " + at + (digits ? " é um algarismo" : " é uma letra")};
  }
  const std::string from = std::to_string(first), to = std::to_string(last);
  return {"characters " + from + " to " + to + (digits ? " are digits" : " are letters"),
          "os caracteres " + from + " a " + to + (digits ? " são algarismos" : " são letras")};
}

// Refuses, naming the characters, an account whose parts are not of the kinds its format gives.
void CheckAccountFormat(std::string_view field, const std::string& iban, std::string_view format) {
  // Indexes count from 0 and last is excluded, so first + 1 and last name the same range counted
  // from 1: for GB's 4a, indexes 4 to 7 are reported as characters 5 to 8.
  std::size_t first = kCountryAndCheckDigits;
  for (const TBbanPart& part : BbanParts(format)) {
    const std::size_t last = first + part.Length;
    const bool digits = part.Kind == 'n';
    // Indexes iban without a bounds check, so the caller must already have matched its length to
    // the format. Parts of kind c are skipped because CheckedIban has by then limited the whole
    // text to letters and digits.
    for (std::size_t at = first; at < last && part.Kind != 'c'; ++at) {
      if (digits ? IsDigit(iban[at]) : IsLetter(iban[at])) continue;
      const auto [english, portuguese] = PartWords(first + 1, last, digits);
      const std::string country = iban.substr(0, 2);
      std::string found = "'?'";
      found[1] = iban[at];
      const std::string position = std::to_string(at + 1);
      throw TContentError(field,
                          "in an IBAN of " + country + ", " + english + ": " + found + " at " +
                              position + " is not",
                          "num IBAN de " + country + ", " + portuguese + ": " + found +
                              " na posição " + position + " não é");
    }
    first = last;
  }
}

}  // namespace

bool HasMod97Check(std::string_view reference) {
  // A shorter text has no four characters to move, and substr(4) would throw std::out_of_range.
  if (reference.size() < 4) return false;
  const std::string rearranged =
      std::string(reference.substr(4)) + std::string(reference.substr(0, 4));
  unsigned remainder = 0;
  for (const char c : rearranged) {
    if (IsDigit(c)) {
      remainder = (remainder * 10 + static_cast<unsigned>(c - '0')) % 97;
    } else if (IsLetter(c)) {
      // A letter stands for two decimal digits, so the remainder shifts by 100 instead of 10:
      // after a remainder of 5, A gives (500 + 10) % 97 = 25. Reducing at each step keeps the
      // value at 9635 or less, whatever the length of the reference.
      remainder = (remainder * 100 + static_cast<unsigned>(c - 'A' + 10)) % 97;
    } else {
      // Lower-case letters end here too, so callers pass capitals.
      return false;
    }
  }
  return remainder == 1;
}

std::string CheckedIban(std::string_view field, std::string_view value) {
  CheckGiven(field, value);
  const std::string iban = UpperCase(WithoutSpaces(value));
  // The size is tested first, so that the substr calls here and the indexing further down stay
  // inside the text.
  if (iban.size() < kShortestIban || iban.size() > kLongestIban ||
      !AllOf(iban.substr(0, 2), IsLetter) || !AllOf(iban.substr(2, 2), IsDigit) ||
      !AllOf(iban, IsLetterOrDigit)) {
    throw TContentError(field, "not an IBAN (two letters, two check digits, the account; 15 to 34)",
                        "não é um IBAN (duas letras, dois dígitos de controlo, a conta; 15 a 34)");
  }
  const std::string_view country = std::string_view(iban).substr(0, 2);
  const TIbanFormat* format = SepaIbanFormat(country);
  if (format == nullptr) {
    throw TContentError(field,
                        std::string(country) + " is not a country of the SEPA payment schemes",
                        std::string(country) + " não é um país dos pagamentos SEPA");
  }
  const std::size_t length = IbanLength(format->Bban);
  if (iban.size() != length) {
    throw TContentError(field,
                        "an IBAN of " + std::string(country) + " has " + std::to_string(length) +
                            " characters, not " + std::to_string(iban.size()),
                        "um IBAN de " + std::string(country) + " tem " + std::to_string(length) +
                            " caracteres, não " + std::to_string(iban.size()));
  }
  CheckAccountFormat(field, iban, format->Bban);
  // Both characters are known to be digits by now: "07" gives 0 * 10 + 7 = 7.
  const int checkDigits = (iban[2] - '0') * 10 + (iban[3] - '0');
  if (checkDigits < kLowestCheckDigits || checkDigits > kHighestCheckDigits) {
    throw TContentError(
        field, "the check digits " + iban.substr(2, 2) + " are never issued (only 02 to 98)",
        "os dígitos de controlo " + iban.substr(2, 2) + " nunca são atribuídos (só 02 a 98)");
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
  // Only the form is checked; the country letters are not looked up. The size comes first because
  // substr(6) throws on a text shorter than that. An empty value is refused, so a caller with an
  // optional BIC must skip the call.
  if ((bic.size() != 8 && bic.size() != 11) || !AllOf(view.substr(0, 6), IsLetter) ||
      !AllOf(view.substr(6), IsLetterOrDigit)) {
    throw TContentError(field, "not a BIC (8 or 11 letters and digits, as BANKPTPLXXX)",
                        "não é um BIC (8 ou 11 letras e algarismos, como BANKPTPLXXX)");
  }
  return bic;
}

}  // namespace content
