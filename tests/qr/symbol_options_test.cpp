// The symbol options beyond the level: the UTF-8 ECI designator before a byte segment, and the
// level raised as far as the version allows. Both paths lay the same bits; these cases pin the
// bits themselves and the choices of version and level.

#include <gtest/gtest.h>

#include <string>

#include "qr/data_codewords.h"
#include "qr/qr_code_symbol.h"
#include "qr_reference/encoder.h"
#include "qr_reference/qr_code.h"

namespace qr {
namespace {

// The first data codewords of "Olá" (4F 6C C3 A1) as one byte segment at version 1.
TEST(Utf8Eci, ComesBeforeTheByteSegmentInTheStandardsLayout) {
  const std::optional<TDataCodewords> data =
      BuildDataCodewords(u"Olá", qrUTF8BOM, TSymbolOptions(qrLevelL, false, true));
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->Eci);
  // 0111 00011010 | 0100 00000100 | 01001111 01101100 11000011 10100001 | 0000 (terminator)
  const TByteArray start = {0x71, 0xA4, 0x04, 0x4F, 0x6C, 0xC3, 0xA1, 0x00, 0xEC};
  EXPECT_EQ(TByteArray(data->Codewords.begin(), data->Codewords.begin() + 9), start);

  TEncoder encoder;
  TBitArray bits;
  encoder.AppendEciDesignator(26, bits);
  ASSERT_EQ(bits.GetSize(), 12);
  TByteArray bytes(2);
  bits.AppendBits(0, 4);
  bits.ToBytes(0, bytes, 0, 2);
  EXPECT_EQ(bytes, (TByteArray{0x71, 0xA0}));
}

// Only a UTF-8 byte segment of a text beyond ASCII is marked: the mark changes nothing for
// ASCII, and ISO-8859-1 is what readers assume without a mark.
TEST(Utf8Eci, OnlyWhenAskedForUtf8TextsBeyondAscii) {
  const struct {
    std::u16string text;
    TQRCodeEncoding encoding;
    bool eci;
  } cases[] = {
      {u"Olá", qrUTF8BOM, true},    {u"Olá", qrUTF8NoBOM, true}, {u"Olá", qrAuto, false},
      {u"€ 1", qrAuto, true},       {u"Olá", qrISO88591, false}, {u"Hello", qrUTF8BOM, false},
      {u"hello", qrAuto, false},    {u"", qrUTF8BOM, false},     {u"ÁB", qrAlphanumeric, false},
      {u"\xD800", qrUTF8BOM, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(BuildDataCodewords(c.text, c.encoding, TSymbolOptions(qrLevelL, false, true))->Eci,
              c.eci);
    EXPECT_FALSE(BuildDataCodewords(c.text, c.encoding)->Eci);
    TEncoder encoder;
    TQRCode marked, plain;
    encoder.BuildSymbol(c.text, c.encoding, marked, TErrorCorrectionLevel(kLevelBitsL), false,
                        true);
    encoder.BuildSymbol(c.text, c.encoding, plain, TErrorCorrectionLevel(kLevelBitsL));
    EXPECT_EQ(marked.Matrix()->GetArray() != plain.Matrix()->GetArray(), c.eci);
  }
}

// The designator's twelve bits count in the version choice: 17 bytes of UTF-8 fill version 1 at
// L to the byte, and with the designator they need version 2; the largest text of version 40
// fits no symbol with it.
TEST(Utf8Eci, CountsInTheVersionChoice) {
  const std::u16string full = std::u16string(15, u'x') + u"é";  // 17 bytes
  EXPECT_EQ(BuildDataCodewords(full, qrUTF8BOM)->Version, 1);
  EXPECT_EQ(BuildDataCodewords(full, qrUTF8BOM, TSymbolOptions(qrLevelL, false, true))->Version, 2);
  const std::u16string largest = std::u16string(2951, u'x') + u"é";  // 2953 bytes
  EXPECT_EQ(BuildDataCodewords(largest, qrUTF8BOM)->Version, 40);
  EXPECT_FALSE(BuildDataCodewords(largest, qrUTF8BOM, TSymbolOptions(qrLevelL, false, true)));
  EXPECT_TRUE(EncodeToGrid(largest, qrUTF8BOM, TSymbolOptions(qrLevelL, false, true)).empty());
}

// Raised from the level asked to the highest one whose data codewords in the same version hold
// the data, never lowered, and the version stays the one the asked level gives.
TEST(BoostLevel, RaisesTheLevelAsFarAsTheVersionHoldsTheData) {
  const struct {
    std::u16string text;
    TQRCodeLevel asked;
    int version;
    TQRCodeLevel raised;
  } cases[] = {
      {u"Olá", qrLevelL, 1, qrLevelH},                    // 6 of 9 bytes at H
      {std::u16string(10, u'x'), qrLevelL, 1, qrLevelQ},  // 12 bytes: Q holds 13, H 9
      {std::u16string(17, u'x'), qrLevelL, 1, qrLevelL},  // L's 19 bytes, full
      {std::u16string(14, u'x'), qrLevelL, 1, qrLevelM},  // 16 bytes: M holds 16
      {std::u16string(10, u'x'), qrLevelH, 2, qrLevelH},  // H stays H
      {std::u16string(2953, u'x'), qrLevelL, 40, qrLevelL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    const std::optional<TDataCodewords> data =
        BuildDataCodewords(c.text, qrUTF8BOM, TSymbolOptions(c.asked, true, false));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Version, c.version);
    EXPECT_EQ(data->Level, c.raised);
    EXPECT_EQ(BuildDataCodewords(c.text, qrUTF8BOM, c.asked)->Level, c.asked);
    // The same symbol as asking for the raised level outright.
    EXPECT_EQ(EncodeToGrid(c.text, qrUTF8BOM, TSymbolOptions(c.asked, true, false)),
              EncodeToGrid(c.text, qrUTF8BOM, c.raised));
  }
}

// The front object re-encodes when an option changes, and only then.
TEST(SymbolOptions, TheFrontObjectEncodesWithThem) {
  TQRCodeSymbol symbol(std::u16string(17, u'x') + u"é", qrUTF8BOM, 0);
  EXPECT_EQ(symbol.Rows(), 21 + 4);  // 18 bytes: version 2
  symbol.SetOptions(TSymbolOptions(qrLevelL, true, false));
  EXPECT_EQ(symbol.Rows(), 25);
  EXPECT_EQ(symbol.Options(), TSymbolOptions(qrLevelL, true, false));
  symbol.SetData(std::u16string(15, u'x') + u"é");
  EXPECT_EQ(symbol.Rows(), 21);
  symbol.SetOptions(TSymbolOptions(qrLevelL, false, true));
  EXPECT_EQ(symbol.Rows(), 25);  // the designator needs version 2
  symbol.SetLevel(qrLevelH);
  EXPECT_EQ(symbol.Options(), TSymbolOptions(qrLevelH, false, true));
}

}  // namespace
}  // namespace qr
