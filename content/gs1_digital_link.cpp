/*
 * Builds a web address whose path carries the GTIN and the optional attributes as pairs of AI and
 * value, and whose query carries the expiry date. Gs1DigitalLinkText sends each field through a
 * helper that trims it, checks it and returns it in the form the address needs, or throws a
 * TContentError naming the field. The helpers share no state and address is local, so a refused
 * field leaves nothing half-built behind. The one outside input is the clock, read when an expiry
 * date comes without a current year.
 */
#include "content/gs1_digital_link.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "content/content_error.h"
#include "content/field_checks.h"

namespace content {
namespace {

constexpr std::size_t kGtinLengths[] = {8, 12, 13, 14};  // GTIN-8, -12, -13, -14
constexpr std::size_t kGtinDigits = 14;                  // the form the address carries
constexpr std::size_t kLongestAttribute = 20;            // AIs 10, 21 and 22 are X..20
// Before and after the current year, the years a two-digit year is read back to (GS1 Gen
// Specs, determination of the century in dates).
constexpr int kYearsBefore = 49;
// With the current year itself the two make 49 + 1 + 50 = 100 years, so each two-digit year means
// exactly one year: in 2025, one from 1976 to 2075.
constexpr int kYearsAfter = 50;

// GS1 AI encodable character set 82, less the letters and digits.
constexpr std::string_view kSet82Symbols = "!\"%&'()*+,-./:;<=>?_";
// Of set 82, the characters a URI carries as they are (RFC 3986 unreserved).
constexpr std::string_view kUnreservedSymbols = "-._";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsAlphanumeric(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Removes spaces at both ends only; those inside stay for the callers to refuse. For "  AB " first
// is 2 and the last letter is at 3, so 3 + 1 - 2 = 2 characters are kept.
std::string Trimmed(std::string_view value) {
  const std::size_t first = value.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(value.substr(first, value.find_last_not_of(' ') + 1 - first));
}

// The first character of value (a whole UTF-8 sequence) from offset.
std::string CharacterAt(std::string_view value, std::size_t offset) {
  // Takes in the continuation bytes that follow, so that an error message quotes a whole "é" and
  // not half of it.
  std::size_t end = offset + 1;
  while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) ++end;
  return std::string(value.substr(offset, end - offset));
}

// The order of the checks matters: once all characters are known to be digits, the size is the
// digit count and Gs1CheckDigit can do its arithmetic on them.
std::string CheckedGtin(const std::string& given) {
  const std::string gtin = Trimmed(given);
  if (gtin.empty()) throw TContentError("gtin", "must not be empty", "não pode ficar vazio");
  for (std::size_t i = 0; i < gtin.size(); ++i) {
    if (IsDigit(gtin[i])) continue;
    const std::string c = CharacterAt(gtin, i);
    throw TContentError("gtin", "holds '" + c + "': a GTIN is made of digits only",
                        "tem '" + c + "': um GTIN só tem dígitos");
  }
  bool knownLength = false;
  for (const std::size_t length : kGtinLengths) knownLength = knownLength || gtin.size() == length;
  if (!knownLength) {
    const std::string count = std::to_string(gtin.size());
    throw TContentError("gtin", "has " + count + " digits: a GTIN has 8, 12, 13 or 14",
                        "tem " + count + " dígitos: um GTIN tem 8, 12, 13 ou 14");
  }
  const int expected = Gs1CheckDigit(std::string_view(gtin).substr(0, gtin.size() - 1));
  if (gtin.back() - '0' != expected) {
    const std::string given(1, gtin.back()), right = std::to_string(expected);
    throw TContentError(
        "gtin",
        "check digit " + given + " is wrong: the digits before it give " + right + " (GS1 mod 10)",
        "o dígito de controlo " + given + " está errado: os dígitos antes dele dão " + right +
            " (módulo 10 GS1)");
  }
  // The length check keeps the size at 14 or less, so the subtraction cannot wrap. Zeros on the
  // left leave the check digit valid, because they add nothing to the sum and the weights count
  // from the right: 12345670 becomes 00000012345670.
  return std::string(kGtinDigits - gtin.size(), '0') + gtin;
}

// value checked as an attribute of set 82 of at most 20 characters, percent-encoded.
std::string EncodedAttribute(std::string_view field, const std::string& given) {
  // An empty or blank value passes both checks and comes back empty, which tells the caller to
  // leave the attribute out.
  const std::string value = Trimmed(given);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (IsAlphanumeric(value[i]) || kSet82Symbols.find(value[i]) != std::string_view::npos)
      continue;
    const std::string c = CharacterAt(value, i);
    throw TContentError(field,
                        "holds '" + c +
                            "', outside the GS1 character set 82 (A-Z a-z 0-9 and "
                            "! \" % & ' ( ) * + , - . / : ; < = > ? _)",
                        "tem '" + c +
                            "', fora do conjunto de caracteres 82 da GS1 (A-Z a-z 0-9 e "
                            "! \" % & ' ( ) * + , - . / : ; < = > ? _)");
  }
  // Every character has passed the set check and is a single byte, so size() is the character
  // count. The limit applies before encoding, which can triple the length.
  if (value.size() > kLongestAttribute) {
    const std::string count = std::to_string(value.size());
    throw TContentError(field, "longer than 20 characters (" + count + "), the most GS1 allows",
                        "tem mais de 20 caracteres (" + count + "), o máximo que a GS1 aceita");
  }
  // Symbols such as / and ? would otherwise be read as part of the address's structure. The lot
  // "AB/1" becomes "AB%2F1", and % itself becomes "%25".
  std::string encoded;
  for (const char c : value) {
    if (IsAlphanumeric(c) || kUnreservedSymbols.find(c) != std::string_view::npos) {
      encoded += c;
      continue;
    }
    // Room for %, two hexadecimal digits and the closing zero that snprintf writes.
    char escape[4];
    std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
    encoded += escape;
  }
  return encoded;
}

struct TDate {
  int Year = 0, Month = 0, Day = 0;
};

// digits of text from offset as a number, or -1 when any is not a digit.
int Number(std::string_view text, std::size_t offset, std::size_t digits) {
  // The caller makes sure that offset + digits lies within text. A real result is not negative, so
  // -1 cannot be mistaken for one.
  int number = 0;
  for (std::size_t i = offset; i < offset + digits; ++i) {
    if (!IsDigit(text[i])) return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

// Judges the form only, by the place of the separators: "05/03/2026" gives year 2026, month 3, day
// 5. A month 13 passes here and is refused by CheckedExpiry.
std::optional<TDate> ParsedDate(std::string_view text) {
  // The fixed positions read below exist only in a text of exactly 10 bytes.
  if (text.size() != 10) return std::nullopt;
  TDate date;
  if (text[4] == '-' && text[7] == '-') {
    date = {Number(text, 0, 4), Number(text, 5, 2), Number(text, 8, 2)};
  } else if (text[2] == '/' && text[5] == '/') {
    date = {Number(text, 6, 4), Number(text, 3, 2), Number(text, 0, 2)};
  } else {
    return std::nullopt;
  }
  if (date.Year < 0 || date.Month < 0 || date.Day < 0) return std::nullopt;
  return date;
}

// A number from 0 to 99 as its two decimal digits, as the date's YYMMDD writes each part.
std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A century year is a leap year only when 400 divides it: 2000 is one, 2100 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The year is taken in UTC, so around New Year it can differ from the local one.
int ThisYear() {
  const std::chrono::year_month_day today{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  return static_cast<int>(today.year());
}

// The date as YYMMDD.
std::string CheckedExpiry(const std::string& given, int currentYear) {
  const std::string value = Trimmed(given);
  const std::optional<TDate> date = ParsedDate(value);
  if (!date) {
    throw TContentError("expiry", "takes a date as YYYY-MM-DD or DD/MM/YYYY, not '" + value + "'",
                        "aceita uma data como AAAA-MM-DD ou DD/MM/AAAA, não '" + value + "'");
  }
  // The month is tested first, because || stops there and DaysInMonth is not called with a month
  // outside its table.
  if (date->Month < 1 || date->Month > 12 || date->Day < 1 ||
      date->Day > DaysInMonth(date->Year, date->Month)) {
    throw TContentError("expiry", value + " is not a real date", value + " não é uma data real");
  }
  // Zero means that no year was given. A caller that passes one gets a result that does not depend
  // on the clock.
  const int year = currentYear != 0 ? currentYear : ThisYear();
  // Only two digits of the year are written, so a year outside the window would come back in
  // another century: in 2025, 2080 would be written 80 and read as 1980.
  if (date->Year < year - kYearsBefore || date->Year > year + kYearsAfter) {
    const std::string from = std::to_string(year - kYearsBefore);
    const std::string to = std::to_string(year + kYearsAfter);
    throw TContentError("expiry",
                        "a two-digit year is read back as a year from " + from + " to " + to,
                        "um ano de dois dígitos só é lido como um ano de " + from + " a " + to);
  }
  // The remainder keeps the year within the 0 to 99 that TwoDigits takes: 5 March 2026 gives
  // "260305".
  return TwoDigits(date->Year % 100) + TwoDigits(date->Month) + TwoDigits(date->Day);
}

// The domain without a final slash.
std::string CheckedDomain(const std::string& given) {
  std::string domain = Trimmed(given);
  if (domain.empty()) return kGs1ResolverDomain;
  // The length of the scheme, which is also where the host starts. Zero marks a missing scheme and
  // is refused below, together with a bad host or path.
  const std::size_t scheme = domain.starts_with("https://")  ? 8
                             : domain.starts_with("http://") ? 7
                                                             : 0;
  // Searching from the host on skips the two slashes of the scheme. Without a path hostEnd is
  // npos, and the host then runs to the end of the text.
  const std::size_t hostEnd = domain.find('/', scheme);
  const std::string_view host = std::string_view(domain).substr(scheme, hostEnd - scheme);
  const bool hostGood = !host.empty() && host.find_first_not_of(
                                             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVW"
                                             "XYZ0123456789.-:") == std::string_view::npos;
  // The allowed characters leave out ? and #, so the domain cannot bring a query or fragment of
  // its own ahead of the path and the ?17= added later.
  const bool pathGood = hostEnd == std::string::npos ||
                        domain.find_first_not_of(
                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/%",
                            hostEnd) == std::string::npos;
  // The host found non-empty here also stops the removal of final slashes below before it reaches
  // the scheme.
  if (scheme == 0 || !hostGood || !pathGood) {
    throw TContentError("domain",
                        "takes https://host, with a path if need be, not '" + domain + "'",
                        "aceita https://servidor, com um caminho se preciso, não '" + domain + "'");
  }
  while (domain.back() == '/') domain.pop_back();
  return domain;
}

}  // namespace

// body must hold digits only and leave out the check digit; neither is tested here. For "1234567"
// the sum from the right is 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60, which gives 0.
int Gs1CheckDigit(std::string_view body) {
  // From the digit next to the check digit leftwards, weights 3, 1, 3, 1...
  int sum = 0;
  int weight = 3;
  for (auto digit = body.rbegin(); digit != body.rend(); ++digit) {
    sum += (*digit - '0') * weight;
    // Switches between the two weights: 4 - 3 = 1 and 4 - 1 = 3.
    weight = 4 - weight;
  }
  // The outer remainder turns the 10 of a sum that is already a multiple of ten into 0, a single
  // digit.
  return (10 - sum % 10) % 10;
}

std::string Gs1DigitalLinkText(const TGs1Product& product) {
  // The fields are checked in the order GTIN, domain, cpv, lot, serial, expiry, and the first bad
  // one is the one reported.
  const std::string gtin = CheckedGtin(product.Gtin);
  std::string address = CheckedDomain(product.Domain) + "/01/" + gtin;
  const std::string variant = EncodedAttribute("cpv", product.Variant);
  const std::string lot = EncodedAttribute("lot", product.Lot);
  const std::string serial = EncodedAttribute("serial", product.Serial);
  // The attributes follow the GTIN in the fixed order 22, 10, 21, and an empty one leaves out its
  // AI too, so no empty path segment appears.
  if (!variant.empty()) address += "/22/" + variant;
  if (!lot.empty()) address += "/10/" + lot;
  if (!serial.empty()) address += "/21/" + serial;
  // The date goes into the query, after the whole path. A blank one is skipped here, because
  // CheckedExpiry would refuse it as no date. With lot "AB/1" the address ends in
  // /01/00000012345670/10/AB%2F1?17=260305.
  if (!Trimmed(product.Expiry).empty()) {
    address += "?17=" + CheckedExpiry(product.Expiry, product.CurrentYear);
  }
  return address;
}

}  // namespace content
