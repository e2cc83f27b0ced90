// The faults most reported against other generators, each made by the builders, drawn as a symbol
// at the level the builder asks for, read back by zbar and compared byte for byte; the refused
// ones draw nothing and name the field that is wrong.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "content/content_error.h"
#include "content/content_kinds.h"
#include "qr/qr_code_symbol.h"
#include "tests/support/zbar_scan.h"
#include "text/utf8.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Four modules is the light margin the QR standard asks for on each side. Rows() counts it twice,
// so the picture needs no border of its own.
constexpr int kQuietZone = 4;
// A 21-module symbol has 29 rows with its margins, so its picture is 87 pixels wide.
constexpr int kPixelsPerModule = 3;

// One row of the table. Either Text or RefusedField is filled, and the empty one is checked too: a
// row that should build expects no refused field.
struct TScanCase {
  const char* Name;
  const char* Kind;
  TFieldValues Values;
  std::string Text;          // what the builder writes and zbar reads; empty when refused
  std::string RefusedField;  // the field the refusal names
};

// Name becomes both the test's name and part of a file name, so it must be unique and made of
// letters and digits. Some rows give values in a form the builder has to normalise: the amount
// 12,5 comes out as EUR12.50 and the BIC in capitals. The refused IBAN differs from the valid one
// in its last digit, 5 for 4.
const TScanCase kScanCases[] = {
    {"WifiPasswordWithEveryEscapedCharacter",
     "wifi",
     {{"ssid", "Casa"}, {"password", "a;b:c\\d\"e,f"}},
     "WIFI:T:WPA;S:Casa;P:a\\;b\\:c\\\\d\\\"e\\,f;;",
     ""},
    {"WifiSsidThatLooksLikeHex",
     "wifi",
     {{"ssid", "CAFE1234"}, {"password", "BEEF0000"}, {"hidden", "yes"}},
     "WIFI:T:WPA;S:\"CAFE1234\";P:\"BEEF0000\";H:true;;",
     ""},
    {"ContactWithSemicolonAndAccentedAddress",
     "contact",
     {{"given-name", "Pieter"},
      {"family-name", "van der Berg; Jr"},
      {"street", "Rua de São João, 1.º Esq."},
      {"locality", "Évora"},
      {"country", "Portugal"}},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:van der Berg\\; Jr;Pieter;;;\r\n"
     "FN:Pieter van der Berg\\; Jr\r\n"
     "ADR:;;Rua de São João\\, 1.º Esq.;Évora;;;Portugal\r\nEND:VCARD\r\n",
     ""},
    {"EmailSubjectWithAmpersandAndQuestionMark",
     "email",
     {{"to", "info@example.pt"}, {"subject", "Q&A: sim ou não?"}, {"body", "a=b\nc"}},
     "mailto:info@example.pt?subject=Q%26A%3A%20sim%20ou%20n%C3%A3o%3F&body=a%3Db%0D%0Ac",
     ""},
    {"SepaWithValidIban",
     "sepa",
     {{"name", "Associação Cultural"},
      {"iban", "PT50 0002 0123 1234 5678 9015 4"},
      {"bic", "bcomptpl"},
      {"amount", "12,5"},
      {"remittance", "Quota 2026"}},
     "BCD\n002\n1\nSCT\nBCOMPTPL\nAssociação Cultural\nPT50000201231234567890154\nEUR12.50\n\n\n"
     "Quota 2026",
     ""},
    {"SepaWithInvalidIban",
     "sepa",
     {{"name", "Associação Cultural"}, {"iban", "PT50000201231234567890155"}, {"amount", "1"}},
     "",
     "iban"},
    {"SepaWithAmountOverTheLimit",
     "sepa",
     {{"name", "Associação Cultural"},
      {"iban", "PT50000201231234567890154"},
      {"amount", "1000000000.00"}},
     "",
     "amount"},
    // GS1 Digital Link: the GTIN in its 14-digit form whatever length it was given in, the
    // qualifiers in the standard's order, the expiry as a query parameter.
    {"Gs1PublishedExampleGtin14",
     "gs1",
     {{"gtin", "09506000134352"}},
     "https://id.gs1.org/01/09506000134352",
     ""},
    {"Gs1Gtin13PaddedTo14",
     "gs1",
     {{"gtin", "9506000134352"}},
     "https://id.gs1.org/01/09506000134352",
     ""},
    {"Gs1Gtin12PaddedTo14",
     "gs1",
     {{"gtin", "036000291452"}},
     "https://id.gs1.org/01/00036000291452",
     ""},
    {"Gs1Gtin8PaddedTo14",
     "gs1",
     {{"gtin", "96385074"}},
     "https://id.gs1.org/01/00000096385074",
     ""},
    {"Gs1QualifiersInOrderAndExpiryAsQuery",
     "gs1",
     {{"gtin", "09506000134352"},
      {"serial", "12345"},
      {"expiry", "2027-01-31"},
      {"lot", "ABC1"},
      {"cpv", "2A"},
      {"domain", "https://example.com/"}},
     "https://example.com/01/09506000134352/22/2A/10/ABC1/21/12345?17=270131",
     ""},
    {"Gs1ReservedCharactersPercentEncoded",
     "gs1",
     {{"gtin", "09506000134352"}, {"lot", "A/1+2%_-.x"}, {"serial", "\"!&'()*,:;<=>?"}},
     "https://id.gs1.org/01/09506000134352/10/A%2F1%2B2%25_-.x/21/"
     "%22%21%26%27%28%29%2A%2C%3A%3B%3C%3D%3E%3F",
     ""},
    {"Gs1DayFirstDateAndLeapDay",
     "gs1",
     {{"gtin", "09506000134352"}, {"expiry", "29/02/2028"}},
     "https://id.gs1.org/01/09506000134352?17=280229",
     ""},
    {"Gs1WrongCheckDigit", "gs1", {{"gtin", "09506000134353"}}, "", "gtin"},
    {"Gs1GtinOfElevenDigits", "gs1", {{"gtin", "36000291452"}}, "", "gtin"},
    {"Gs1LotOf21Characters",
     "gs1",
     {{"gtin", "09506000134352"}, {"lot", std::string(21, 'L')}},
     "",
     "lot"},
    {"Gs1LotOutsideSet82", "gs1", {{"gtin", "09506000134352"}, {"lot", "Lote#1"}}, "", "lot"},
    {"Gs1SerialWithAccent", "gs1", {{"gtin", "09506000134352"}, {"serial", "Sé1"}}, "", "serial"},
    {"Gs1NotARealDate",
     "gs1",
     {{"gtin", "09506000134352"}, {"expiry", "2027-02-30"}},
     "",
     "expiry"},
    {"Gs1DomainWithoutScheme",
     "gs1",
     {{"gtin", "09506000134352"}, {"domain", "id.gs1.org"}},
     "",
     "domain"},
};

// The level crosses by number, not by name, so the enumerators of both enums must keep matching
// values.
qr::TQRCodeLevel LevelFor(TMinimumLevel level) {
  return static_cast<qr::TQRCodeLevel>(static_cast<int>(level));
}

// A binary PGM of the symbol, dark modules black.
void WritePicture(const qr::TQRCodeSymbol& symbol, const fs::path& path) {
  const int side = symbol.Rows() * kPixelsPerModule;
  // Every pixel starts white, so the margin and the light modules need no drawing. The cast comes
  // before the product to make the multiplication in size_t.
  std::string pixels(static_cast<std::size_t>(side) * side, '\xFF');
  for (int r = 0; r < symbol.Rows(); ++r) {
    for (int c = 0; c < symbol.Rows(); ++c) {
      if (!symbol.IsBlack(r, c)) continue;
      for (int dy = 0; dy < kPixelsPerModule; ++dy) {
        // Offset of the module's leftmost pixel in its dy-th line. With side 87, module (4, 5) at
        // dy 1 starts at 13 * 87 + 15 = 1146.
        const std::size_t at = static_cast<std::size_t>(r * kPixelsPerModule + dy) * side +
                               static_cast<std::size_t>(c * kPixelsPerModule);
        std::fill_n(pixels.begin() + static_cast<long>(at), kPixelsPerModule, '\0');
      }
    }
  }
  // Binary mode keeps the pixel bytes from newline translation, and writing a std::string goes by
  // its size, so the zero bytes don't end it. The temporary stream closes at the end of the
  // statement, so the file is complete before zbar opens it.
  std::ofstream(path, std::ios::binary) << "P5\n" << side << " " << side << "\n255\n" << pixels;
}

class ContentScan : public testing::TestWithParam<TScanCase> {};

// Each row goes through the whole chain: find the kind by name, build the text, draw it, scan the
// picture. A refused row stops after the build, with its field and message checked.
TEST_P(ContentScan, ReadsBackExactlyOrIsRefusedNamingTheField) {
  const TScanCase& c = GetParam();
  const TContentKind* kind = FindContentKind(c.Kind);
  ASSERT_NE(kind, nullptr);
  std::optional<TBuiltContent> built;
  std::string refused;
  try {
    // When Build throws, built stays empty, and that is what later tells a refusal from a text. An
    // exception of another type is not caught here and fails the test.
    built = kind->Build(c.Values);
  } catch (const TContentError& error) {
    refused = error.Field();
    // The message must open with the field's name, as in "iban: ".
    EXPECT_TRUE(std::string(error.what()).starts_with(c.RefusedField + ": ")) << error.what();
  }
  // Checked on both paths: a row that should be refused but builds leaves refused empty and fails
  // here, and so does an unexpected refusal, whose field is compared with "".
  EXPECT_EQ(refused, c.RefusedField);
  if (!built) return;
  EXPECT_EQ(built->Text, c.Text);
  if (std::string_view(c.Kind) == "sepa") {
    EXPECT_EQ(built->MinimumLevel, TMinimumLevel::kM);
  }

  // Drawn from the text the builder wrote, not from the expected one, so the scan still tells
  // something when the comparison above has failed.
  const qr::TQRCodeSymbol symbol(*text::DecodeUtf8(built->Text), qr::qrUTF8BOM, kQuietZone,
                                 LevelFor(built->MinimumLevel));
  // A symbol with nothing inside its margins ends the test here, before a file is written that
  // would be left behind.
  ASSERT_GT(symbol.Rows(), 2 * kQuietZone);
  // The process id keeps apart the pictures of test processes running at the same time, and the
  // case's name those within one process.
  const fs::path picture = fs::temp_directory_path() /
                           ("content_scan_" + std::to_string(::getpid()) + "_" + c.Name + ".pgm");
  WritePicture(symbol, picture);
  // A mismatch must not end the test, or the picture would not be removed below.
  EXPECT_EQ(test_support::ZbarScan(picture.string()), built->Text);
  fs::remove(picture);
}

INSTANTIATE_TEST_SUITE_P(ReportedFaults, ContentScan, testing::ValuesIn(kScanCases),
                         [](const testing::TestParamInfo<TScanCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace content
