/*
 * Runs BuildSymbol from text to finished matrix and checks what it leaves in the caller's record.
 * On success the record has its mode, level, version, mask and matrix, but the codeword counts and
 * the stated width keep their unset value of -1. On failure the encoder's flag is raised, and no
 * matrix, version or mask is stored.
 */
#include "qr_reference/encoder.h"

#include <gtest/gtest.h>

namespace qr {
namespace {

TEST(BuildSymbol, FillsModeVersionMaskAndMatrixOnly) {
  const struct {
    std::u16string text;
    TQRCodeEncoding encoding;
    TMode mode;
    // The sizes sit on version limits: 231 bytes is the first length that needs version 10, and
    // 2953 the last that version 40 holds.
    int version;
  } cases[] = {{u"01234567", qrAuto, qmNumeric, 1},
               {u"HELLO WORLD", qrAuto, qmAlphanumeric, 1},
               {std::u16string(231, u'x'), qrUTF8BOM, qmByte, 10},
               {std::u16string(2953, u'x'), qrISO88591, qmByte, 40}};
  for (const auto& c : cases) {
    const TErrorCorrectionLevel level(kLevelBitsL);
    TEncoder encoder;
    TQRCode record;
    encoder.BuildSymbol(c.text, c.encoding, record, level);
    EXPECT_FALSE(encoder.EncoderError());
    EXPECT_EQ(record.Mode(), c.mode);
    EXPECT_EQ(record.Version(), c.version);
    EXPECT_TRUE(TQRCode::IsValidMaskPattern(record.MaskPattern()));
    ASSERT_TRUE(record.Matrix());
    EXPECT_EQ(record.Matrix()->Width(), 17 + 4 * c.version);
    EXPECT_EQ(record.ECLevel()->Bits(), kLevelBitsL);
    EXPECT_EQ(record.NumTotalBytes(), -1);
    EXPECT_EQ(record.NumDataBytes(), -1);
    EXPECT_EQ(record.NumECBytes(), -1);
    EXPECT_EQ(record.NumRSBlocks(), -1);
    EXPECT_EQ(record.MatrixWidth(), -1);
    // IsValid needs the counts too, so a symbol that is complete for drawing still reports false
    // here.
    EXPECT_FALSE(record.IsValid());
  }
}

TEST(BuildSymbol, DataBeyondVersionFortyLeaveTheRecordEmpty) {
  const TErrorCorrectionLevel level(kLevelBitsL);
  TEncoder encoder;
  TQRCode record;
  // The flag is the sign of failure to test before using the record, since a missing matrix cannot
  // be dereferenced.
  encoder.BuildSymbol(std::u16string(2954, u'x'), qrUTF8BOM, record, level);
  EXPECT_TRUE(encoder.EncoderError());
  EXPECT_FALSE(record.Matrix());
  EXPECT_EQ(record.Version(), -1);
  EXPECT_EQ(record.MaskPattern(), -1);
}

}  // namespace
}  // namespace qr
