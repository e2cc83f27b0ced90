#include "text/ansi_code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace list {
namespace {

TEST(AnsiCodePage, EveryByteComesBackAsItself) {
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    const std::string bytes(1, static_cast<char>(byte));
    const std::u16string text = text::AnsiToUtf16(bytes);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text::Utf16ToAnsi(text), bytes) << "byte " << byte;
  }
}

TEST(AnsiCodePage, DecodesAsWindows1252) {
  EXPECT_EQ(text::AnsiToUtf16("\x80\x8A\x96\x9F\xA0\xE7\xFF"), u"€Š–Ÿ\u00A0çÿ");
  // The undefined bytes keep their number.
  EXPECT_EQ(text::AnsiToUtf16("\x81\x8D\x8F\x90\x9D"), u"\u0081\u008D\u008F\u0090\u009D");
}

struct TEncodeCase {
  const char* Name;
  std::u16string_view Text;
  std::string_view Bytes;
};

class AnsiEncoding : public ::testing::TestWithParam<TEncodeCase> {};

TEST_P(AnsiEncoding, GivesTheBytes) {
  EXPECT_EQ(text::Utf16ToAnsi(GetParam().Text), GetParam().Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiEncoding,
    ::testing::Values(
        TEncodeCase{"CodePageLetters", u"ação €", "a\xE7\xE3o \x80"},
        TEncodeCase{"LatinExtendedToBaseLetter", u"āĀŁłőŐțȚŞşčĆ", "aALloOtTSscC"},
        TEncodeCase{"VietnameseToBaseLetter", u"Tiếng Việt ự ỹ", "Tieng Viet u y"},
        TEncodeCase{"DashesAndQuotesOfTheCodePage", u"–—‘’“”…", "\x96\x97\x91\x92\x93\x94\x85"},
        TEncodeCase{"OtherDashesAndQuotes", u"‐‑‒―‛‟′″", "----'\"'\""},
        TEncodeCase{"TypographicSpaces", u"a\u2002b\u2003c\u2009d\u3000e", "a b c d e"},
        TEncodeCase{"NarrowNoBreakSpace", u"\u202F", "\xA0"},
        TEncodeCase{"FullWidthAscii", u"ＡＢｃ１！～", "ABc1!~"},
        TEncodeCase{"MathSigns", u"−∗∕", "-*/"}, TEncodeCase{"GreekHasNoFit", u"αβγΩ", "????"},
        TEncodeCase{"MicroFromMu", u"μ", "\xB5"}, TEncodeCase{"ChineseHasNoFit", u"中文", "??"},
        TEncodeCase{"SurrogatePairIsOneCharacter", u"a\U0001F600b", "a?b"},
        TEncodeCase{"LoneSurrogates",
                    std::u16string_view(u"a\xD800"
                                        u"b\xDC00",
                                        4),
                    "a?b?"},
        TEncodeCase{"ControlCharactersPass", u"\t\r\n\v\x1A", "\t\r\n\v\x1A"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AnsiCodePage, RoundTripReplacesWhatTheCodePageLacks) {
  EXPECT_EQ(text::AnsiRoundTrip(u"Olá “mundo” – ā Ω 中 \U0001F600"), u"Olá “mundo” – a ? ? ?");
}

}  // namespace
}  // namespace list
