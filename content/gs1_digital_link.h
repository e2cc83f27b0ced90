#pragma once
// A trade item as a GS1 Digital Link web address (GS1 Digital Link Standard: URI Syntax, release
// 1.2): the domain, the primary key /01/ with the GTIN in its 14-digit form, then the key
// qualifiers in the order the standard fixes (/22/ consumer product variant, /10/ lot, /21/
// serial number), then the other data as query parameters (?17=YYMMDD, the expiry date). Values
// are checked as a till checks them (GS1 Gen Specs, release 24.0): the GTIN's
// length and mod-10 check digit, at most 20 characters of the GS1 AI encodable character set 82
// for the lot, the serial and the variant, and a real date whose two-digit year a reader takes
// back to the same century. Characters of set 82 outside the URI's unreserved ones are
// percent-encoded (%2F for /), as the standard asks.

#include <string>
#include <string_view>

namespace content {

// Where the address points when no domain is given: GS1's own resolver.
inline constexpr const char* kGs1ResolverDomain = "https://id.gs1.org";

struct TGs1Product {
  std::string Gtin;     // 8, 12, 13 or 14 digits, the last the check digit
  std::string Variant;  // optional AI 22
  std::string Lot;      // optional AI 10
  std::string Serial;   // optional AI 21
  std::string Expiry;   // optional AI 17: YYYY-MM-DD or DD/MM/YYYY
  std::string Domain;   // http(s)://host[/path]; empty: kGs1ResolverDomain
  // The year the two-digit year is read in (0: this year by the clock): a reader takes YY to the
  // century that puts it from 49 years before to 50 years after this year.
  int CurrentYear = 0;
};

// The address, or TContentError naming the field ("gtin", "cpv", "lot", "serial", "expiry",
// "domain") and the rule the value breaks. Spaces around a value are dropped (a spreadsheet's
// padding): a space is never part of one.
std::string Gs1DigitalLinkText(const TGs1Product& product);

// The GTIN's mod-10 check digit over every digit of body (the GTIN without its last digit).
int Gs1CheckDigit(std::string_view body);

}  // namespace content
