/*
 * Runs each encoded sample through TTextDecoder twice, once in one piece and once byte by byte,
 * and expects the same UTF-16 text both times. A decoder is made for one encoding, takes any
 * number of Decode calls that append to the output, and needs Finish at the end.
 */
#include "text/text_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

// Bytes that contain zeros need a view with an explicit length, since one made from a plain
// literal stops at the first zero.
struct TDecodeCase {
  const char* Name;
  text::TTextEncoding Encoding;
  std::string_view Bytes;
  std::u16string_view Text;
};

class TextDecoding : public ::testing::TestWithParam<TDecodeCase> {};

// Whole and one byte at a time must give the same text: a file is read in pieces.
TEST_P(TextDecoding, GivesTheTextWholeAndBytewise) {
  const TDecodeCase& c = GetParam();
  std::u16string whole;
  text::TTextDecoder wholeDecoder(c.Encoding);
  wholeDecoder.Decode(c.Bytes, whole);
  // A sequence cut off by the end of input can be settled only here: after F0 9F 98 a fourth byte
  // might still have come, and Finish makes it one U+FFFD.
  wholeDecoder.Finish(whole);
  EXPECT_EQ(whole, c.Text);

  std::u16string bytewise;
  text::TTextDecoder bytewiseDecoder(c.Encoding);
  // Each view covers a loop variable and is good for that one call, so what a sequence needs later
  // has to be kept by the decoder.
  for (const char byte : c.Bytes) bytewiseDecoder.Decode(std::string_view(&byte, 1), bytewise);
  bytewiseDecoder.Finish(bytewise);
  EXPECT_EQ(bytewise, c.Text);
}

// In bad UTF-8, a valid beginning that is cut short gives one U+FFFD (E2 82), while bytes that
// cannot follow each other give one each: E0 80 gives two, and the encoded surrogate ED A0 80
// three. UTF-16 lets a lone surrogate through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextDecoding,
    ::testing::Values(
        TDecodeCase{"Ansi", text::teAnsi,
                    "c\xF3"
                    "digo \x80",
                    u"código €"},
        TDecodeCase{"Utf8", text::teUtf8,
                    "c\xC3\xB3"
                    "digo \xE2\x82\xAC \xF0\x9F\x98\x80",
                    u"código € \U0001F600"},
        TDecodeCase{"Utf8BadByte", text::teUtf8,
                    "a\xFF"
                    "b",
                    u"a\uFFFDb"},
        TDecodeCase{"Utf8BadSecondByteEachBad", text::teUtf8,
                    "\xE0\x80"
                    "a",
                    u"\uFFFD\uFFFDa"},
        TDecodeCase{"Utf8CutSequenceIsOneReplacement", text::teUtf8,
                    "a\xE2\x82"
                    "b",
                    u"a\uFFFDb"},
        TDecodeCase{"Utf8CutAtTheEnd", text::teUtf8, "a\xF0\x9F\x98", u"a\uFFFD"},
        TDecodeCase{"Utf8EncodedSurrogate", text::teUtf8, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        TDecodeCase{"Utf16LE", text::teUtf16LE, std::string_view("a\0\xAC\x20=\xD8\0\xDE", 8),
                    u"a€\U0001F600"},
        TDecodeCase{"Utf16BE", text::teUtf16BE, std::string_view("\0a\x20\xAC", 4), u"a€"},
        TDecodeCase{"Utf16OddLastByte", text::teUtf16LE, std::string_view("a\0b", 3), u"a\uFFFD"},
        TDecodeCase{"Utf16LoneSurrogatePasses", text::teUtf16LE,
                    std::string_view("\0\xD8"
                                     "a\0",
                                     4),
                    std::u16string_view(u"\xD800"
                                        u"a",
                                        2)}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace text
