/*
 * Holds the conversions between UTF-16 and the ANSI code page, Windows-1252, to fixed
 * expectations. Bytes are decoded and encoded back, the high bytes are compared with a separate
 * table, and a list of cases covers text the code page lacks, which becomes a near equivalent or a
 * question mark. AnsiRoundTrip is checked last, as it shows both directions at once.
 */
#include "text/ansi_code_page.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace text {
namespace {

TEST(AnsiCodePage, EveryByteComesBackAsItself) {
  // The counter is wider than a byte on purpose: an unsigned char would wrap from 255 to 0 and the
  // loop would not end.
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    const std::string bytes(1, static_cast<char>(byte));
    const std::u16string text = text::AnsiToUtf16(bytes);
    // One byte must give one UTF-16 unit, the undefined bytes and byte 0 included.
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text::Utf16ToAnsi(text), bytes) << "byte " << byte;
  }
}

TEST(AnsiCodePage, DecodesAsWindows1252) {
  EXPECT_EQ(text::AnsiToUtf16("\x80\x8A\x96\x9F\xA0\xE7\xFF"), u"€Š–Ÿ\u00A0çÿ");
  // The undefined bytes keep their number.
  EXPECT_EQ(text::AnsiToUtf16("\x81\x8D\x8F\x90\x9D"), u"\u0081\u008D\u008F\u0090\u009D");
}

// The 27 defined bytes 0x80..0x9F of Windows-1252 and their Unicode characters, as the code
// page's published table lists them (0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined).
struct TDefinedByte {
  unsigned char Byte;
  char16_t Code;
};

constexpr TDefinedByte kDefinedHighBytes[] = {
    {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152},
    {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
    {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
    {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178},
};
// Guards against a lost or doubled row: 0x80 to 0x9F is 32 bytes, less the five undefined ones.
static_assert(std::size(kDefinedHighBytes) == 27);

// Decoding and encoding go through one table, so a wrong entry would still round-trip; each
// byte is held to its published character both ways.
TEST(AnsiCodePage, DefinedBytes80To9FAreThePublishedCharacters) {
  for (const TDefinedByte& entry : kDefinedHighBytes) {
    const std::string byte(1, static_cast<char>(entry.Byte));
    const std::u16string character(1, entry.Code);
    // The conversion to int makes the message show a number and not a raw character.
    EXPECT_EQ(text::AnsiToUtf16(byte), character) << "byte " << int{entry.Byte};
    EXPECT_EQ(text::Utf16ToAnsi(character), byte) << "byte " << int{entry.Byte};
  }
}

// The views point into string literals, which last as long as the program, so copies of a case
// stay valid. Name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct TEncodeCase {
  const char* Name;
  std::u16string_view Text;
  std::string_view Bytes;
};

class AnsiEncoding : public ::testing::TestWithParam<TEncodeCase> {};

TEST_P(AnsiEncoding, GivesTheBytes) {
  EXPECT_EQ(text::Utf16ToAnsi(GetParam().Text), GetParam().Bytes);
}

// A character without a fit costs one question mark, however many units it takes: the surrogate
// pair in the middle of "a?b" gives one, and each lone surrogate gives one of its own. The lone
// surrogates are written as split literals because a hexadecimal escape takes in all the hex
// digits after it, and the b that follows is one.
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
  // The accented a, the curly quotes and the dash have bytes of their own and come back unchanged;
  // the a with a macron returns as a plain a, and the last three characters as one question mark
  // each.
  EXPECT_EQ(text::AnsiRoundTrip(u"Olá “mundo” – ā Ω 中 \U0001F600"), u"Olá “mundo” – a ? ? ?");
}

}  // namespace
}  // namespace text
