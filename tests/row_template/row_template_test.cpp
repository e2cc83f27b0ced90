// Templates made for each row: numbers with and without zeros, columns by name with their values
// in the order first named, braces doubled; the faults refused with what to write instead; and
// the numbering of the rows.

#include "row_template/row_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "row_template/serial_range.h"
#include "text/utf8.h"

namespace row_template {
namespace {

// One template with the row's number and values, and the text expected of them. Values pair with
// Columns by position, so a name repeated in the template takes one value only.
struct TExpansion {
  const char* Name;
  std::u16string Template;
  std::uint64_t Number;
  std::vector<std::u16string> Values;  // of the columns, in the order first named
  std::vector<std::u16string> Columns;
  std::u16string Made;
};

// The width is a minimum: 123456 under {n:03} keeps its six digits. The last case is the largest
// 64-bit number, whose 20 digits are also the greatest width a field may ask for.
const TExpansion kExpansions[] = {
    {"PaddedNumberInAnAddress",
     u"https://inv.example.pt/a/{n:05}",
     42,
     {},
     {},
     u"https://inv.example.pt/a/00042"},
    {"NumberWiderThanItsWidth", u"A{n:03}", 123456, {}, {}, u"A123456"},
    {"PlainNumberTwice", u"{n}-{n}", 0, {}, {}, u"0-0"},
    {"ColumnsByNameRepeatedAndSpaced",
     u"{Código}/{ Produto }/{Código}",
     7,
     {u"A-1", u"Pão"},
     {u"Código", u"Produto"},
     u"A-1/Pão/A-1"},
    {"ColumnAndNumber", u"{Loja}-{n:04}", 9, {u"Porto"}, {u"Loja"}, u"Porto-0009"},
    {"MissingValueIsEmpty", u"[{Lote}]", 1, {}, {u"Lote"}, u"[]"},
    {"DoubledBracesAreBraces", u"{{n}}={n}", 3, {}, {}, u"{n}=3"},
    {"NoField", u"texto fixo", 5, {}, {}, u"texto fixo"},
    {"WidestNumber", u"{n:020}", 18446744073709551615u, {}, {}, u"18446744073709551615"},
};

class TemplateExpansion : public testing::TestWithParam<TExpansion> {};

TEST_P(TemplateExpansion, MakesTheRowsText) {
  const TExpansion& c = GetParam();
  const TRowTemplate parsed(c.Template);
  EXPECT_EQ(parsed.Columns(), c.Columns);
  // Both sides are compared as UTF-8, which a failure prints as text.
  EXPECT_EQ(text::EncodeUtf8(parsed.Expand(c.Number, c.Values)), text::EncodeUtf8(c.Made));
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateExpansion, testing::ValuesIn(kExpansions),
                         [](const testing::TestParamInfo<TExpansion>& info) {
                           // gtest takes only letters, digits and underscores here, and each name
                           // must be unique in the suite.
                           return std::string(info.param.Name);
                         });

TEST(RowTemplate, TellsWhetherItUsesTheNumber) {
  EXPECT_TRUE(TRowTemplate(u"x{n:02}").UsesNumber());
  // Doubled braces make {{n}} plain text and Nome is a column, so neither counts as a use of the
  // number.
  EXPECT_FALSE(TRowTemplate(u"{{n}}{Nome}").UsesNumber());
}

TEST(RowTemplate, RefusesMalformedFieldsSayingWhatToWrite) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"ATIVO-{n:05", "a { that is not closed"},
      {u"ATIVO-n}", "a } without its {"},
      {u"a{}b", "an empty {}"},
      {u"{  }", "an empty {}"},
      {u"{n:5}", "{n:5}: the number's width is 0 and 1 to 20 digits"},
      {u"{n:00}", "the number's width"},
      {u"{n:021}", "the number's width"},
      {u"{n:0x}", "the number's width"},
  };
  for (const auto& [text, message] : cases) {
    try {
      TRowTemplate parsed(text);
      // Reached only when the constructor did not throw; the failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << text::EncodeUtf8(text) << " was taken";
    } catch (const TTemplateError& error) {
      // A part of the message is enough, which lets several width faults share one expected text.
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
          << text::EncodeUtf8(text) << ": " << error.what();
      EXPECT_FALSE(error.Portuguese().empty());
    }
  }
}

TEST(SerialRange, ReadsStartEndAndStep) {
  const TSerialRange all = ParseSerialRange("1..500");
  EXPECT_EQ(all.Start, 1u);
  EXPECT_EQ(all.Count(), 500u);
  // At counts from zero, so the last of 500 numbers is At(499) = 1 + 499.
  EXPECT_EQ(all.At(499), 500u);
  const TSerialRange stepped = ParseSerialRange("100..205:10");
  // Both ends count when the step lands on them: (205 - 100) / 10 + 1 = 11 numbers, the last 200,
  // since 210 would pass the end.
  EXPECT_EQ(stepped.Count(), 11u);
  EXPECT_EQ(stepped.At(10), 200u);
  const TSerialRange open = ParseSerialRange("7:3");
  EXPECT_FALSE(open.End.has_value());
  // Without an end the range still steps: 7 + 2 x 3 = 13.
  EXPECT_EQ(open.At(2), 13u);
  EXPECT_EQ(ParseSerialRange("0..0").Count(), 1u);
  // Twelve digits are accepted; the next number up, with thirteen, is among the refused forms
  // below.
  EXPECT_EQ(ParseSerialRange("999999999999").Start, 999999999999u);
}

// Each form must throw, not be read in part: a falling range, a step of zero, a missing end or
// step, a sign, a space, or a second step.
TEST(SerialRange, RefusesOtherForms) {
  for (const char* text : {"", "a..b", "10..1", "1..5:0", "1..", "..5", "1...5", "-1..5",
                           "1..5:", "1000000000000", "1:2:3", "1 ..5"}) {
    EXPECT_THROW(ParseSerialRange(text), TTemplateError) << text;
  }
}

}  // namespace
}  // namespace row_template
