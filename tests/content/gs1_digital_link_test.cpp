// What a till would refuse is refused with the field and the rule it breaks, in English and in
// Portuguese; the check digit and the century of a two-digit year as the GS1 Gen Specs
// compute them.

#include "content/gs1_digital_link.h"

#include <gtest/gtest.h>

#include <string>

#include "content/content_error.h"

namespace content {
namespace {

// A value that must be refused. The two rules are parts of the messages, found anywhere in them,
// so the wording around them may change without breaking the test.
struct TGs1Refusal {
  const char* Name;
  TGs1Product Product;
  std::string Field;
  std::string Rule;            // in the English message
  std::string PortugueseRule;  // in the Portuguese one
};

// The final 2026 is the year the expiry is read in. Fixing it keeps the century window, 1977 to
// 2076, from moving with the clock.
TGs1Product Product(std::string gtin) {
  return {std::move(gtin), "", "", "", "", "", 2026};
}

// Sets one field, picked by member pointer, on a product whose GTIN is valid, so a refusal can
// come from that field alone.
TGs1Product With(std::string TGs1Product::*field, std::string value) {
  TGs1Product product = Product("09506000134352");
  product.*field = std::move(value);
  return product;
}

// The GTIN of two spaces counts as missing because spaces around a value are dropped first. In the
// serial, 'º' takes two bytes in UTF-8 and the message must quote it whole.
const TGs1Refusal kRefusals[] = {
    {"CheckDigit", Product("09506000134353"), "gtin",
     "check digit 3 is wrong: the digits before it give 2", "o dígito de controlo 3 está errado"},
    {"Length", Product("123456789"), "gtin", "has 9 digits: a GTIN has 8, 12, 13 or 14",
     "tem 9 dígitos"},
    {"NotDigits", Product("0950600013435X"), "gtin", "holds 'X': a GTIN is made of digits only",
     "só tem dígitos"},
    {"Missing", Product("  "), "gtin", "must not be empty", "não pode ficar vazio"},
    {"LotLength", With(&TGs1Product::Lot, std::string(21, '1')), "lot",
     "longer than 20 characters (21)", "tem mais de 20 caracteres (21)"},
    {"LotCharacter", With(&TGs1Product::Lot, "L 1"), "lot",
     "holds ' ', outside the GS1 character set 82", "fora do conjunto de caracteres 82"},
    {"SerialCharacter", With(&TGs1Product::Serial, "Nº1"), "serial", "holds 'º'", "tem 'º'"},
    {"VariantLength", With(&TGs1Product::Variant, std::string(21, 'V')), "cpv",
     "longer than 20 characters", "tem mais de 20"},
    {"NotADate", With(&TGs1Product::Expiry, "31.01.2027"), "expiry",
     "takes a date as YYYY-MM-DD or DD/MM/YYYY", "aceita uma data"},
    {"February30", With(&TGs1Product::Expiry, "2027-02-30"), "expiry",
     "2027-02-30 is not a real date", "2027-02-30 não é uma data real"},
    {"NoLeapDay", With(&TGs1Product::Expiry, "2027-02-29"), "expiry", "is not a real date",
     "não é uma data real"},
    {"Month13", With(&TGs1Product::Expiry, "2027-13-01"), "expiry", "is not a real date",
     "não é uma data real"},
    // Read in 2026, 77 is taken to be 1977: 2077 cannot be written in two digits.
    {"YearPastTheWindow", With(&TGs1Product::Expiry, "2077-01-01"), "expiry",
     "read back as a year from 1977 to 2076", "de 1977 a 2076"},
    {"DomainQuery", With(&TGs1Product::Domain, "https://example.com/?a=1"), "domain",
     "takes https://host", "aceita https://servidor"},
    {"DomainFtp", With(&TGs1Product::Domain, "ftp://example.com"), "domain", "takes https://host",
     "aceita https://servidor"},
};

class Gs1Refusal : public testing::TestWithParam<TGs1Refusal> {};

TEST_P(Gs1Refusal, NamesTheFieldAndTheRule) {
  const TGs1Refusal& c = GetParam();
  try {
    // If no exception comes, FAIL ends the test and shows the link that was made.
    const std::string text = Gs1DigitalLinkText(c.Product);
    FAIL() << "made " << text;
  } catch (const TContentError& error) {
    EXPECT_EQ(error.Field(), c.Field);
    EXPECT_NE(std::string(error.what()).find(c.Rule), std::string::npos) << error.what();
    // Both languages are read from the same exception, so a rule worded in one and missing in the
    // other is caught.
    EXPECT_NE(error.Portuguese().find(c.PortugueseRule), std::string::npos) << error.Portuguese();
  }
}

INSTANTIATE_TEST_SUITE_P(Values, Gs1Refusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<TGs1Refusal>& info) {
                           return std::string(info.param.Name);
                         });

// With 2026 as the year of reading, the window runs from 49 years before to 50 after. Both ends
// are accepted, 1977 written as 77 and 2076 as 76; the refusals above hold 2077, one year past.
TEST(Gs1DigitalLink, TwoDigitYearsAtTheEdgesOfTheWindowAndSpacesAround) {
  TGs1Product product = Product(" 9506000134352 ");
  product.Lot = " ABC1 ";
  product.Expiry = "1977-06-30";
  EXPECT_EQ(Gs1DigitalLinkText(product), "https://id.gs1.org/01/09506000134352/10/ABC1?17=770630");
  product.Expiry = "2076-12-31";
  EXPECT_EQ(Gs1DigitalLinkText(product), "https://id.gs1.org/01/09506000134352/10/ABC1?17=761231");
}

// Digits are weighted 3, 1, 3, 1 from the right, and the check digit brings the sum up to a
// multiple of ten. For 9638507 that is 21 + 0 + 15 + 8 + 9 + 6 + 27 = 86, so 4.
TEST(Gs1DigitalLink, CheckDigitOfEachGtinLength) {
  EXPECT_EQ(Gs1CheckDigit("9638507"), 4);        // GTIN-8
  EXPECT_EQ(Gs1CheckDigit("03600029145"), 2);    // GTIN-12
  EXPECT_EQ(Gs1CheckDigit("950600013435"), 2);   // GTIN-13
  // The leading zero adds nothing to the sum of 78, so the digit stays 2.
  EXPECT_EQ(Gs1CheckDigit("0950600013435"), 2);  // GTIN-14, the same item
  // The leading 1 has weight 3: 78 + 3 = 81, so 9.
  EXPECT_EQ(Gs1CheckDigit("1950600013435"), 9);  // GTIN-14, another packing level
}

}  // namespace
}  // namespace content
