/*
 * Follows a text through the steps that turn it into data codewords: choosing a mode, dropping
 * characters the mode cannot carry, writing the character count and payload as bits, then padding
 * to the capacity of the smallest version that fits. The early tests take each step alone, through
 * free functions or the encoder's append methods. The last ones run the whole chain with
 * BuildDataCodewords, which returns an empty optional when no version is large enough. Expected
 * bits are built or listed by hand, so a wrong field width shows up as a wrong size or shifted
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "qr/data_codewords.h"
#include "qr/mode.h"
#include "qr/mode_choice.h"
#include "qr/version.h"
#include "qr_reference/encoder.h"

namespace qr {
namespace {

TByteArray Bytes(const TBitArray& bits) {
  TByteArray bytes(bits.GetSizeInBytes());
  bits.ToBytes(0, bytes, 0, bits.GetSizeInBytes());
  return bytes;
}

std::u16string Repeat(char16_t c, std::size_t n) {
  return std::u16string(n, c);
}

TEST(Mode, IndicatorsAndCountWidthsFollowTheStandard) {
  EXPECT_EQ(ModeIndicator(qmNumeric), 0b0001);
  EXPECT_EQ(ModeIndicator(qmAlphanumeric), 0b0010);
  EXPECT_EQ(ModeIndicator(qmByte), 0b0100);
  EXPECT_EQ(ModeIndicator(qmECI), 0b0111);
  EXPECT_EQ(ModeIndicator(qmKanji), 0b1000);
  EXPECT_EQ(ModeIndicator(qmHanzi), 0b1101);
  const struct {
    TMode mode;
    int widths[3];  // versions 9, 10, 27
  } cases[] = {{qmNumeric, {10, 12, 14}},
               {qmAlphanumeric, {9, 11, 13}},
               {qmByte, {8, 16, 16}},
               {qmKanji, {8, 10, 12}},
               {qmECI, {0, 0, 0}}};
  // The width changes between versions 9 and 10 and between 26 and 27, so both sides of each step
  // are tried.
  for (const auto& c : cases) {
    EXPECT_EQ(CountFieldWidth(c.mode, *TVersion::GetVersionForNumber(9)), c.widths[0]);
    EXPECT_EQ(CountFieldWidth(c.mode, *TVersion::GetVersionForNumber(10)), c.widths[1]);
    EXPECT_EQ(CountFieldWidth(c.mode, *TVersion::GetVersionForNumber(26)), c.widths[1]);
    EXPECT_EQ(CountFieldWidth(c.mode, *TVersion::GetVersionForNumber(27)), c.widths[2]);
  }
}

// The encoding is both input and output: in byte mode qrAuto is replaced by the encoding actually
// chosen, while numeric and alphanumeric leave it as qrAuto. A text within Latin-1 settles on
// qrISO88591; the euro sign lies outside it and forces UTF-8. An empty text goes to byte mode, not
// numeric.
TEST(PickMode, AutoChoosesFromTheTextAndSettlesByteEncodings) {
  const struct {
    std::u16string text;
    TMode mode;
    TQRCodeEncoding settled;
  } cases[] = {
      {u"0123", qmNumeric, qrAuto},    {u"ABC 123", qmAlphanumeric, qrAuto},
      {u"A0", qmAlphanumeric, qrAuto}, {u"abc", qmByte, qrISO88591},
      {u"12a3", qmByte, qrISO88591},   {u"ção", qmByte, qrISO88591},
      {u"€", qmByte, qrUTF8NoBOM},     {u"", qmByte, qrUTF8NoBOM},
  };
  for (const auto& c : cases) {
    TQRCodeEncoding encoding = qrAuto;
    EXPECT_EQ(PickMode(c.text, encoding), c.mode);
    EXPECT_EQ(encoding, c.settled);
  }
}

TEST(PickMode, AnExplicitEncodingDecidesTheModeAndStays) {
  const struct {
    TQRCodeEncoding encoding;
    TMode mode;
  } cases[] = {{qrNumeric, qmNumeric},
               {qrAlphanumeric, qmAlphanumeric},
               {qrISO88591, qmByte},
               {qrUTF8NoBOM, qmByte},
               {qrUTF8BOM, qmByte}};
  for (const auto& c : cases) {
    TQRCodeEncoding encoding = c.encoding;
    // The text fits neither numeric nor alphanumeric, which shows that the text has no say once an
    // encoding is given.
    EXPECT_EQ(PickMode(u"ação 12", encoding), c.mode);
    EXPECT_EQ(encoding, c.encoding);
  }
}

TEST(KeepEncodableChars, DropsWhatTheModeCannotCarrySilently) {
  EXPECT_EQ(KeepEncodableChars(u"12a3", qmNumeric, qrNumeric), u"123");
  EXPECT_EQ(KeepEncodableChars(u"abc", qmAlphanumeric, qrAlphanumeric), u"");
  // Lowercase letters are dropped, not raised to capitals, so b and c vanish while the hyphen and
  // colon stay.
  EXPECT_EQ(KeepEncodableChars(u"A-b:c", qmAlphanumeric, qrAlphanumeric), u"A-:");
  EXPECT_EQ(KeepEncodableChars(u"a€b", qmByte, qrISO88591), u"ab");
  EXPECT_EQ(KeepEncodableChars(u"a€b", qmByte, qrUTF8BOM), u"a€b");
  EXPECT_EQ(KeepEncodableChars(u"a€b", qmByte, qrUTF8NoBOM), u"a€b");
}

TEST(AlnumValue, CoversTheFortyFiveCharacters) {
  const std::u16string set = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  // The position in the string is the value: 0 is 0, A is 10, the space is 36 and the colon 44.
  for (std::size_t i = 0; i < set.size(); ++i) EXPECT_EQ(AlnumValue(set[i]), int(i));
  for (int code : {-1, 0, 0x61, 0x7A, 0x23, 0x40, 0x5F, 95, 96, 0xC7, 0x20AC}) {  // a z # @ _
    EXPECT_EQ(AlnumValue(code), -1) << code;
  }
}

// Three digits take 10 bits, a remaining pair 7 and a single digit 4. Two alphanumeric characters
// become first * 45 + second in 11 bits, and a lone last one takes 6. For AC-42, A = 10 and C = 12
// give 462, the hyphen = 41 and 4 give 1849, and 2 is left over. The fixed width keeps leading
// zeros: 001 is the value 1 in 10 bits.
TEST(Payload, NumericGroupsAndAlphanumericPairs) {
  const struct {
    std::u16string text;
    TMode mode;
    std::vector<std::pair<int, int>> values;  // value, width
  } cases[] = {
      {u"12345", qmNumeric, {{123, 10}, {45, 7}}},
      {u"1234", qmNumeric, {{123, 10}, {4, 4}}},
      {u"001", qmNumeric, {{1, 10}}},
      {u"AC-42", qmAlphanumeric, {{462, 11}, {1849, 11}, {2, 6}}},
      {u"A0", qmAlphanumeric, {{450, 11}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    TEncoder encoder;
    TBitArray actual;
    encoder.AppendPayload(c.text, c.mode, qrAuto, actual);
    TBitArray expected;
    for (const auto& [value, width] : c.values) expected.AppendBits(value, width);
    EXPECT_EQ(actual.GetSize(), expected.GetSize());
    EXPECT_EQ(Bytes(actual), Bytes(expected));
    EXPECT_FALSE(encoder.EncoderError());
  }
}

TEST(Payload, CharacterWithoutAlphanumericValueStopsThePairs) {
  TEncoder encoder;
  TBitArray bits;
  // The pair AB is already written when c fails, so bits appended before the error remain in the
  // array.
  encoder.AppendCharPairs(u"ABcD", bits);
  EXPECT_TRUE(encoder.EncoderError());
  EXPECT_EQ(bits.GetSize(), 11);  // AB only
}

TEST(Payload, ByteEncodings) {
  // qrUTF8NoBOM is the encoding that puts EF BB BF first, even for an empty text; qrUTF8BOM writes
  // the text's bytes alone. A surrogate pair becomes one four-byte sequence. The literal with a
  // lone surrogate is split before b because a hex escape would otherwise take the b as one more
  // digit.
  const struct {
    std::u16string text;
    TQRCodeEncoding encoding;
    TByteArray bytes;
  } cases[] = {
      {u"ção", qrISO88591, {0xE7, 0xE3, 0x6F}},
      {u"ção", qrUTF8BOM, {0xC3, 0xA7, 0xC3, 0xA3, 0x6F}},
      {u"ção", qrUTF8NoBOM, {0xEF, 0xBB, 0xBF, 0xC3, 0xA7, 0xC3, 0xA3, 0x6F}},
      {u"€", qrUTF8NoBOM, {0xEF, 0xBB, 0xBF, 0xE2, 0x82, 0xAC}},
      {u"", qrUTF8NoBOM, {0xEF, 0xBB, 0xBF}},
      {u"", qrUTF8BOM, {}},
      {u"\U0001F600", qrUTF8BOM, {0xF0, 0x9F, 0x98, 0x80}},
      // Lone surrogates become U+FFFD.
      {u"a\xD800"
       u"b",
       qrUTF8BOM,
       {0x61, 0xEF, 0xBF, 0xBD, 0x62}},
      {u"\xDC00", qrUTF8BOM, {0xEF, 0xBF, 0xBD}},
      {u"\xD83D", qrUTF8BOM, {0xEF, 0xBF, 0xBD}},
  };
  for (const auto& c : cases) {
    TBitArray bits;
    TEncoder::AppendOctets(c.text, bits, c.encoding);
    EXPECT_EQ(Bytes(bits), c.bytes);
  }
}

TEST(CharCount, RefusesACountTooLargeForItsField) {
  TEncoder encoder;
  TBitArray bits;
  // Version 9 gives byte mode an 8-bit count, whose largest value is 255. Then 256 must add
  // nothing, while version 10 has 16 bits for it, which makes 8 + 16 = 24.
  encoder.AppendCharCount(255, 9, qmByte, bits);
  EXPECT_EQ(bits.GetSize(), 8);
  EXPECT_FALSE(encoder.EncoderError());
  encoder.AppendCharCount(256, 9, qmByte, bits);
  EXPECT_EQ(bits.GetSize(), 8);
  EXPECT_TRUE(encoder.EncoderError());
  // A second encoder is used so that the refusal above cannot colour its error flag.
  TEncoder wide;
  wide.AppendCharCount(256, 10, qmByte, bits);
  EXPECT_EQ(bits.GetSize(), 24);
  EXPECT_FALSE(wide.EncoderError());
}

// Each result fills the 19 data codewords of version 1: mode, count, payload, a terminator of four
// zero bits, zeros up to a whole byte, then EC and 11 in turn. For 01234567 that is 4 + 10 + 27 +
// 4 = 45 bits, so 6 bytes come before the padding. With qrAuto the empty text still carries the
// three bytes EF BB BF, hence a count of 3 in 40 3E.
TEST(DataCodewords, FourTextsOfVersionOne) {
  const struct {
    std::u16string text;
    TQRCodeEncoding encoding;
    TByteArray codewords;
  } cases[] = {
      {u"",
       qrUTF8BOM,
       {0x40, 0x00, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
        0x11, 0xEC, 0x11, 0xEC}},
      {u"",
       qrAuto,
       {0x40, 0x3E, 0xFB, 0xBB, 0xF0, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11,
        0xEC, 0x11, 0xEC, 0x11}},
      {u"01234567",
       qrAuto,
       {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
        0x11, 0xEC, 0x11, 0xEC}},
      {u"HELLO WORLD",
       qrAuto,
       {0x20, 0x5B, 0x0B, 0x78, 0xD1, 0x72, 0xDC, 0x4D, 0x43, 0x40, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
        0x11, 0xEC, 0x11, 0xEC}},
  };
  for (const auto& c : cases) {
    const std::optional<TDataCodewords> data = BuildDataCodewords(c.text, c.encoding);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Version, 1);
    EXPECT_EQ(data->Codewords, c.codewords);
  }
}

// The header costs 4 + 8 bits up to version 9 and 4 + 16 from version 10. So 17 bytes need 148 of
// the 152 bits in version 1, and 18 need 156. At the top, 2953 bytes need 23644 of 2956 * 8 =
// 23648 bits, and one more byte does not fit.
TEST(DataCodewords, ByteModeVersionBoundaries) {
  const struct {
    std::size_t bytes;
    int version;  // 0: no version holds the data
  } cases[] = {{17, 1}, {18, 2}, {230, 9}, {231, 10}, {2953, 40}, {2954, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::optional<TDataCodewords> data = BuildDataCodewords(Repeat(u'x', c.bytes), qrUTF8BOM);
    EXPECT_EQ(data ? data->Version : 0, c.version);
    if (data) {
      EXPECT_EQ(int(data->Codewords.size()), DataCapacityAtLevelL(c.version));
    }
  }
}

TEST(DataCodewords, LimitsOfEveryMode) {
  // 7089 digits are 2363 groups of 10 bits, which with the 4 + 14 header bits fill 23648 exactly.
  // 4296 letters need 4 + 13 + 2148 * 11 = 23645, and another letter would add 6.
  EXPECT_TRUE(BuildDataCodewords(Repeat(u'7', 7089), qrNumeric));
  EXPECT_FALSE(BuildDataCodewords(Repeat(u'7', 7090), qrNumeric));
  EXPECT_TRUE(BuildDataCodewords(Repeat(u'Q', 4296), qrAlphanumeric));
  EXPECT_FALSE(BuildDataCodewords(Repeat(u'Q', 4297), qrAlphanumeric));
  // Dropped characters do not count: 8000 letters in numeric mode leave nothing to encode.
  EXPECT_EQ(BuildDataCodewords(Repeat(u'x', 8000), qrNumeric)->Version, 1);
  // 2000 characters of two UTF-8 bytes each exceed version 40.
  EXPECT_FALSE(BuildDataCodewords(Repeat(u'ç', 2000), qrUTF8BOM));
}

}  // namespace
}  // namespace qr
