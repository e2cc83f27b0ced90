// The texts the builders write, read back by the published grammars' readers (written apart in
// published_grammars.cpp) to the fields that went in, and the exact forms of the short URIs.

#include <gtest/gtest.h>

#include <string>

#include "content/content_error.h"
#include "content/content_kinds.h"
#include "content/line_folding.h"
#include "content/needed_level.h"
#include "content/sepa.h"
#include "content/vcard.h"
#include "content/wifi.h"
#include "published_grammars.h"

namespace content {
namespace {

using content_test::ParseVCard;
using content_test::ParseWifi;

struct TWifiCase {
  const char* Name;
  TWifiNetwork Network;
  std::string Security;  // as the text says it
};

const TWifiCase kWifiCases[] = {
    {"EveryEscapedCharacter",
     {"a\\b;c,d:e\"f", "p;a:s\\s\"w,o", TWifiSecurity::kWpa, false},
     "WPA"},
    {"HexLookingSsidAndPassword", {"CAFE", "0123456789", TWifiSecurity::kWpa, true}, "WPA"},
    {"QuotesAroundAnSsid", {"\"Casa\"", "segredo123", TWifiSecurity::kWpa, false}, "WPA"},
    {"AccentsAndSpaces", {" Café do Zé ", "pão de ló!", TWifiSecurity::kWpa, false}, "WPA"},
    {"WepPassphrase", {"Rede", "abcde", TWifiSecurity::kWep, false}, "WEP"},
    {"OpenNetwork", {"Biblioteca", "", TWifiSecurity::kNone, true}, "nopass"},
};

class WifiGrammar : public testing::TestWithParam<TWifiCase> {};

TEST_P(WifiGrammar, ReadsBackToTheFieldsThatWentIn) {
  const TWifiNetwork& network = GetParam().Network;
  const auto fields = ParseWifi(WifiText(network));
  ASSERT_TRUE(fields) << WifiText(network);
  EXPECT_EQ(fields->at("T"), GetParam().Security);
  EXPECT_EQ(fields->at("S"), network.Ssid);
  EXPECT_EQ(fields->count("P") ? fields->at("P") : "", network.Password);
  EXPECT_EQ(fields->count("H") ? fields->at("H") : "", network.Hidden ? "true" : "");
}

INSTANTIATE_TEST_SUITE_P(Networks, WifiGrammar, testing::ValuesIn(kWifiCases),
                         [](const testing::TestParamInfo<TWifiCase>& info) {
                           return std::string(info.param.Name);
                         });

// A raw key has no passphrase of its form: quoting it would make readers take it as characters.
TEST(WifiText, RawKeysStayUnquotedAndHexPassphrasesAreQuoted) {
  const std::string key64(64, 'a');
  EXPECT_EQ(WifiText({"Rede", key64, TWifiSecurity::kWpa, false}),
            "WIFI:T:WPA;S:Rede;P:" + key64 + ";;");
  EXPECT_EQ(WifiText({"Rede", "0123456789", TWifiSecurity::kWep, false}),
            "WIFI:T:WEP;S:Rede;P:0123456789;;");
  EXPECT_EQ(WifiText({"Rede", "0123456789", TWifiSecurity::kWpa, false}),
            "WIFI:T:WPA;S:Rede;P:\"0123456789\";;");
  EXPECT_EQ(WifiText({"Rede", "", TWifiSecurity::kNone, false}), "WIFI:T:nopass;S:Rede;;");
}

TContact FullContact() {
  TContact c;
  c.FamilyName = "van der Berg; Jr";
  c.GivenName = "Pieter";
  c.AdditionalNames = "Jan, Willem";
  c.Prefix = "Dr.";
  c.Organisation = "Fundação Calouste\\Gulbenkian";
  c.Phone = "+351 21 000 0000";
  c.Mobile = "+351 912 345 678";
  c.Email = "pieter@example.pt";
  c.WorkEmail = "p.berg@example.nl";
  c.Street = "Rua de São João, 1.º Esq.\nEdifício Ômega";
  c.Locality = "Évora";
  c.PostalCode = "7000-001";
  c.Country = "Portugal";
  c.Url = "https://example.pt/pieter?a=1;b=2";
  // Long enough to be folded several times, with two-, three- and four-byte characters where a
  // fold would otherwise fall.
  c.Note =
      "Ações e reuniões às terças: ligar antes. €€€€€€€€€€ 😀😀😀😀😀😀 "
      "çãõéíóú çãõéíóú çãõéíóú, fim; de\\linha\r\nsegunda linha";
  return c;
}

TEST(VCardGrammar, ReadsBackToTheFieldsThatWentIn) {
  const TContact c = FullContact();
  const std::string card = VCardText(c);
  const auto properties = ParseVCard(card);
  ASSERT_TRUE(properties) << card;
  std::map<std::string, content_test::TVCardProperty> byName;
  for (const auto& property : *properties)
    byName[property.Name + ";" + property.Parameters] = property;
  using TValues = std::vector<std::string>;
  EXPECT_EQ(byName["VERSION;"].Values, TValues{"3.0"});
  EXPECT_EQ(byName["N;"].Values,
            (TValues{c.FamilyName, c.GivenName, c.AdditionalNames, c.Prefix, ""}));
  EXPECT_EQ(byName["FN;"].Values, TValues{"Dr. Pieter Jan, Willem van der Berg; Jr"});
  EXPECT_EQ(byName["ORG;"].Values, TValues{c.Organisation});
  EXPECT_EQ(byName["TEL;TYPE=VOICE"].Values, TValues{c.Phone});
  EXPECT_EQ(byName["TEL;TYPE=CELL"].Values, TValues{c.Mobile});
  EXPECT_EQ(byName["EMAIL;TYPE=INTERNET"].Values, TValues{c.Email});
  EXPECT_EQ(byName["EMAIL;TYPE=INTERNET,WORK"].Values, TValues{c.WorkEmail});
  EXPECT_EQ(byName["ADR;"].Values,
            (TValues{"", "", c.Street, c.Locality, "", c.PostalCode, c.Country}));
  EXPECT_EQ(byName["NOTE;"].Values,
            TValues{"Ações e reuniões às terças: ligar antes. €€€€€€€€€€ 😀😀😀😀😀😀 "
                    "çãõéíóú çãõéíóú çãõéíóú, fim; de\\linha\nsegunda linha"});
  EXPECT_EQ(properties->size(), 11u);
}

// Every length around the fold, with a character of each UTF-8 length and an escape straddling
// the 75th octet: lines stay within 75 octets and whole, and unfold to the line given.
TEST(LineFolding, NeverSplitsACharacterOrAnEscapeAndUnfoldsToTheLine) {
  for (const std::string piece : {"a", "é", "€", "😀", "\\,"}) {
    for (std::size_t lead = 60; lead < 80; ++lead) {
      std::string line = "NOTE:" + std::string(lead, 'x');
      for (int i = 0; i < 40; ++i) line += piece;
      const std::string folded = FoldedLine(line);
      const auto card = ParseVCard("BEGIN:VCARD\r\n" + folded + "END:VCARD\r\n");
      ASSERT_TRUE(card) << folded;
      std::string unfolded;
      for (std::size_t at = 0; at < folded.size();) {
        const std::size_t end = folded.find("\r\n", at);
        const std::string part = folded.substr(at, end - at);
        EXPECT_FALSE(part.ends_with("\\") && !part.ends_with("\\\\")) << part;
        unfolded += at == 0 ? part : part.substr(1);
        at = end + 2;
      }
      EXPECT_EQ(unfolded, line);
    }
  }
}

struct TUriCase {
  const char* Kind;
  TFieldValues Values;
  std::string Text;
};

TEST(UriContent, WritesThePublishedForms) {
  const TUriCase cases[] = {
      {"phone", {{"number", "+351 912 345-678"}}, "tel:+351912345-678"},
      {"sms",
       {{"number", "+351 912 345 678"}, {"message", "Olá: até já"}},
       "SMSTO:+351912345678:Olá: até já"},
      {"geo", {{"latitude", "38.7223"}, {"longitude", "-9.1393"}}, "geo:38.7223,-9.1393"},
      {"geo", {{"latitude", "+90"}, {"longitude", "-180.000"}}, "geo:90,-180.000"},
      {"email", {{"to", "a+b@example.pt"}}, "mailto:a+b@example.pt"},
      {"email",
       {{"to", "a@example.pt"}, {"body", "1+1=2 #100%"}},
       "mailto:a@example.pt?body=1%2B1%3D2%20%23100%25"},
      // CR LF (as a spreadsheet's field gives it), CR and LF are each one break.
      {"email",
       {{"to", "a@example.pt"}, {"body", "linha 1\r\nlinha 2\rlinha 3\nfim"}},
       "mailto:a@example.pt?body=linha%201%0D%0Alinha%202%0D%0Alinha%203%0D%0Afim"},
      {"sepa",
       {{"name", "Loja"},
        {"iban", "de89 3704 0044 0532 0130 00"},
        {"reference", "RF18539007547034"}},
       "BCD\n002\n1\nSCT\n\nLoja\nDE89370400440532013000\n\n\nRF18539007547034"},
      {"sepa",
       {{"name", "Loja"},
        {"iban", "BE68539007547034"},
        {"amount", "007.05"},
        {"purpose", "gdds"},
        {"information", "Obrigado"}},
       "BCD\n002\n1\nSCT\n\nLoja\nBE68539007547034\nEUR7.05\nGDDS\n\n\nObrigado"},
  };
  for (const TUriCase& c : cases) {
    EXPECT_EQ(FindContentKind(c.Kind)->Build(c.Values).Text, c.Text) << c.Kind;
  }
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// 331 bytes with CR LF between the lines is the most; with LF the same text is 11 bytes shorter,
// and still refused at 332 with CR LF, so the text fits the window's text box (CR LF) too.
TEST(SepaContent, TheLimitOf331BytesCountsCrLfBetweenTheLines) {
  std::string name;
  for (int i = 0; i < 70; ++i) name += "é";
  TSepaTransfer transfer{name, "BE68539007547034", "", "", "", "", std::string(140, 'r'), "abc"};
  EXPECT_EQ(SepaContent(transfer).Text.size(), 331u - 11u);
  transfer.Information = "abcd";
  EXPECT_THROW(SepaContent(transfer), TContentError);
}

// The level a text asks for is told from the text alone: a transfer made here, typed with CR LF or
// LF, in either version; a text that only looks like one asks for nothing.
TEST(NeededLevel, ASepaTransferAsksForMAndNothingElseDoes) {
  const TSepaTransfer transfer{"Loja", "BE68539007547034", "", "1.5", "", "", "", ""};
  EXPECT_EQ(NeededLevel(SepaContent(transfer).Text), TMinimumLevel::kM);
  const struct {
    std::string_view text;
    TMinimumLevel level;
  } kCases[] = {
      {"BCD\r\n002\r\n1\r\nSCT\r\n\r\nLoja\r\nBE68539007547034", TMinimumLevel::kM},
      {"BCD\n001\n2\nSCT\nBIC", TMinimumLevel::kM},
      {"BCD\n002\n1\nSCT", TMinimumLevel::kM},
      {"BCD\n003\n1\nSCT\n", TMinimumLevel::kL},
      {"BCD\n002\n1\nSCTX\n", TMinimumLevel::kL},
      {"BCD\n002\n1", TMinimumLevel::kL},
      {" BCD\n002\n1\nSCT\n", TMinimumLevel::kL},
      {"WIFI:T:WPA;S:rede;P:segredo1;;", TMinimumLevel::kL},
      {"", TMinimumLevel::kL},
  };
  for (const auto& c : kCases) EXPECT_EQ(NeededLevel(c.text), c.level) << c.text;
}

}  // namespace
}  // namespace content
