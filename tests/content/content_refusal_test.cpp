// Wrong values are refused before any text is made, and the refusal names the field, in English
// and in Portuguese.

#include <gtest/gtest.h>

#include <string>

#include "content/content_error.h"
#include "content/content_kinds.h"

namespace content {
namespace {

// Calls the content library directly, without the program, and expects each row of a table to be
// refused. The row's kind is looked up by name, its values go to Build, and the exception thrown
// must carry the expected field, an English message that starts with that field, and some
// Portuguese text. The payment rows mostly start from one valid set of values with a single field
// changed, so that the changed field is what gets refused.
struct TRefusal {
  const char* Name;
  const char* Kind;
  TFieldValues Values;
  // Usually the field at fault. When the text as a whole is too long no single field is to blame,
  // and the kind's own name, "sepa", stands here. A contact without any name is reported under
  // "family-name".
  std::string Field;
};

// Must stay above kRefusals, whose rows call Sepa and so read this map while they are being
// initialized.
const TFieldValues kGoodSepa = {{"name", "Loja"}, {"iban", "PT50000201231234567890154"}};

// Each é takes two bytes in UTF-8, so limits in characters and in bytes come apart. Lengths of 70,
// 140 and 70 characters each fit their field, yet make 140 + 280 + 140 = 560 bytes, well over 331.
std::string TwoByteText(int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) text += "é";
  return text;
}

// Works on a copy of kGoodSepa. The assignment replaces a field that is there, such as iban, or
// adds one that is not, such as bic; an empty value plays the part of a missing field.
TFieldValues Sepa(const std::string& field, const std::string& value) {
  TFieldValues values = kGoodSepa;
  values[field] = value;
  return values;
}

// Length rows go just past the limit: 71 characters for a name of at most 70, 33 bytes for an SSID
// of 32, and 250 letters plus "@b.pt" for 255 against 254. PT51 changes only the check digits of
// the good IBAN, and the country length row drops its last digit, leaving 24 characters instead of
// 25.
const TRefusal kRefusals[] = {
    {"IbanCheckDigit", "sepa", Sepa("iban", "PT51000201231234567890154"), "iban"},
    {"IbanOneDigitWrong", "sepa", Sepa("iban", "DE89370400440532013001"), "iban"},
    {"IbanCountryLength", "sepa", Sepa("iban", "PT5000020123123456789015"), "iban"},
    {"IbanNotAnIban", "sepa", Sepa("iban", "12345"), "iban"},
    {"IbanMissing", "sepa", Sepa("iban", ""), "iban"},
    {"BicMalformed", "sepa", Sepa("bic", "BCOM1TPL"), "bic"},
    {"AmountThreeDecimals", "sepa", Sepa("amount", "10.001"), "amount"},
    {"AmountOverTheLimit", "sepa", Sepa("amount", "1000000000"), "amount"},
    {"AmountZero", "sepa", Sepa("amount", "0.00"), "amount"},
    {"AmountNegative", "sepa", Sepa("amount", "-5"), "amount"},
    {"AmountWithCurrency", "sepa", Sepa("amount", "12 EUR"), "amount"},
    {"NameMissing", "sepa", Sepa("name", ""), "name"},
    {"NameTooLong", "sepa", Sepa("name", std::string(71, 'n')), "name"},
    {"NameWithLineBreak", "sepa", Sepa("name", "Loja\nFalsa"), "name"},
    {"PurposeCode", "sepa", Sepa("purpose", "GOODS"), "purpose"},
    {"RfReferenceCheck", "sepa", Sepa("reference", "RF19539007547034"), "reference"},
    {"RemittanceTooLong", "sepa", Sepa("remittance", std::string(141, 'r')), "remittance"},
    {"ReferenceAndRemittance",
     "sepa",
     {{"name", "Loja"}, {"iban", "BE68539007547034"}, {"reference", "123"}, {"remittance", "x"}},
     "reference"},
    // Each field within its own length, together over the 331 bytes.
    {"OverThe331Bytes",
     "sepa",
     {{"name", TwoByteText(70)},
      {"iban", "BE68539007547034"},
      {"remittance", TwoByteText(140)},
      {"information", TwoByteText(70)}},
     "sepa"},
    {"LatitudeOver90", "geo", {{"latitude", "91"}, {"longitude", "0"}}, "latitude"},
    {"LongitudeUnder180", "geo", {{"latitude", "0"}, {"longitude", "-180.5"}}, "longitude"},
    {"LatitudeWithComma", "geo", {{"latitude", "38,7"}, {"longitude", "0"}}, "latitude"},
    {"EmptySsid", "wifi", {{"ssid", ""}, {"password", "segredo123"}}, "ssid"},
    {"SsidOver32Bytes",
     "wifi",
     {{"ssid", std::string(33, 's')}, {"password", "segredo123"}},
     "ssid"},
    {"WpaPasswordTooShort", "wifi", {{"ssid", "Casa"}, {"password", "curta"}}, "password"},
    {"WpaWithoutPassword", "wifi", {{"ssid", "Casa"}}, "password"},
    {"OpenNetworkWithPassword",
     "wifi",
     {{"ssid", "Casa"}, {"password", "segredo123"}, {"security", "none"}},
     "password"},
    {"WepKeyLength",
     "wifi",
     {{"ssid", "Casa"}, {"password", "abcdef"}, {"security", "wep"}},
     "password"},
    {"UnknownSecurity", "wifi", {{"ssid", "Casa"}, {"security", "wpa4"}}, "security"},
    {"HiddenNeitherYesNorNo",
     "wifi",
     {{"ssid", "Casa"}, {"password", "segredo123"}, {"hidden", "talvez"}},
     "hidden"},
    {"ContactWithoutName", "contact", {{"phone", "123"}}, "family-name"},
    {"ContactPhoneWithLetters",
     "contact",
     {{"given-name", "Ana"}, {"phone", "21 CALL ANA"}},
     "phone"},
    {"ContactEmailWithoutAt",
     "contact",
     {{"given-name", "Ana"}, {"email", "ana.example.pt"}},
     "email"},
    {"ContactUrlWithSpace", "contact", {{"given-name", "Ana"}, {"url", "https://a b"}}, "url"},
    {"ContactNameWithLineBreak", "contact", {{"given-name", "Ana\nMaria"}}, "given-name"},
    {"EmailWithoutAddress", "email", {{"subject", "Olá"}}, "to"},
    {"EmailTwoAddresses", "email", {{"to", "a@b.pt,c@d.pt"}}, "to"},
    {"EmailAddressOver254", "email", {{"to", std::string(250, 'a') + "@b.pt"}}, "to"},
    {"EmailBodyOver2000", "email", {{"to", "a@b.pt"}, {"body", std::string(2001, 'b')}}, "body"},
    {"PhoneMissing", "phone", {}, "number"},
    {"PhoneWithLetters", "phone", {{"number", "+351 abc"}}, "number"},
    {"SmsPlusOnly", "sms", {{"number", "+"}}, "number"},
};

class ContentRefusal : public testing::TestWithParam<TRefusal> {};

TEST_P(ContentRefusal, NamesTheField) {
  try {
    // The result of the lookup is used without a check, so Kind in the table must be a name the
    // library knows.
    FindContentKind(GetParam().Kind)->Build(GetParam().Values);
    // Reached only when Build returns normally, which means the wrong value was accepted.
    ADD_FAILURE() << "not refused";
  } catch (const TContentError& error) {
    EXPECT_EQ(error.Field(), GetParam().Field) << error.what();
    // The message opens with the bare field name, as in "iban: ", without the dashes of a
    // command-line option.
    EXPECT_TRUE(std::string(error.what()).starts_with(GetParam().Field + ": ")) << error.what();
    // Only the presence of the Portuguese message is checked, not its wording.
    EXPECT_FALSE(error.Portuguese().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(WrongValues, ContentRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<TRefusal>& info) {
                           // Becomes the last part of the test's name, so a new row needs a name
                           // of its own without spaces or punctuation.
                           return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace content
