// IBANs checked against their country's format in the IBAN registry and the SEPA schemes' list of
// countries; each refusal says what is wrong.

#include "content/iban.h"

#include <gtest/gtest.h>

#include <string>

#include "content/content_error.h"

namespace content {
namespace {

// Valid IBANs: the shortest and the longest of the SEPA countries, and accounts with letters where
// their country's format allows them.
constexpr const char* kValidIbans[] = {
    "NO9386011117947",                  // 15 characters, the shortest
    "MT84MALT011000012345MTLCAST001S",  // 31, the longest
    "DE89370400440532013000",
    "BE68539007547034",
    "PT50000201231234567890154",
    "GB29NWBK60161331926819",
    "FR1420041010050500013M02606",
    "IT60X0542811101000000123456",
};

TEST(Iban, EveryCountryFormatTakesItsValidIbans) {
  for (const char* iban : kValidIbans) {
    EXPECT_NO_THROW(CheckedIban("iban", iban)) << iban;
  }
  EXPECT_EQ(CheckedIban("iban", "no93 8601 1117 947"), "NO9386011117947");
}

struct TIbanRefusal {
  const char* Name;
  const char* Iban;
  std::string English;  // a part of the message
};

// Each IBAN but the last passes the mod 97 check: only the country's format or the check digits'
// range tells them wrong.
const TIbanRefusal kIbanRefusals[] = {
    {"CheckDigits00", "DE00370400440000000060", "check digits 00 are never issued"},
    {"CheckDigits01", "DE01370400440000000042", "check digits 01 are never issued"},
    {"CheckDigits99", "DE99370400440000000024", "check digits 99 are never issued"},
    {"LettersInAGermanAccount", "DE8937040044ABCDEFGH12",
     "characters 13 to 22 are digits: 'A' at 13"},
    {"DigitInABritishBank", "GB321WBK60161331926819", "characters 5 to 8 are letters: '1' at 5"},
    {"LetterInADutchAccount", "NL54ABNA041716430A", "characters 9 to 18 are digits: 'A' at 18"},
    {"DigitForTheItalianCin", "IT5705428111010000001234560", "character 5 is a letter: '0' at 5"},
    {"UnknownCountry", "XX46370400440532013000", "XX is not a country of the SEPA"},
    {"CountryOutsideSepa", "BR9700360305000010009795493P1", "BR is not a country of the SEPA"},
    {"NorwayOneShort", "NO698601111794", "not an IBAN"},
    {"NorwayOneLong", "NO93860111179470", "an IBAN of NO has 15 characters, not 16"},
    {"OverTheLongest", "MT84MALT011000012345MTLCAST001SAAAA", "not an IBAN"},
    {"ADigitWrong", "DE89370400440532013001", "check digits do not match"},
};

class IbanRefusal : public testing::TestWithParam<TIbanRefusal> {};

TEST_P(IbanRefusal, SaysWhatIsWrong) {
  try {
    CheckedIban("iban", GetParam().Iban);
    ADD_FAILURE() << "not refused";
  } catch (const TContentError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().English), std::string::npos)
        << error.what();
    EXPECT_FALSE(error.Portuguese().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Registry, IbanRefusal, testing::ValuesIn(kIbanRefusals),
                         [](const testing::TestParamInfo<TIbanRefusal>& info) {
                           return info.param.Name;
                         });

}  // namespace
}  // namespace content
