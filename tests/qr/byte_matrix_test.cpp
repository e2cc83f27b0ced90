/*
 * Checks the cell matrix and the record that describes a finished symbol. The matrix keeps one
 * byte per cell, addressed as column then row, and doubles as a marker store because a cell can
 * hold -1 for neither light nor dark. The record starts with nothing set, takes its fields one by
 * one or through SetAll, and calls itself valid only when the counts, mask, level and matrix
 * agree.
 */
#include "qr/byte_matrix.h"

#include <gtest/gtest.h>

#include "qr_reference/qr_code.h"

namespace qr {
namespace {

TEST(ByteMatrix, StartsLightAndClearsToEmpty) {
  TByteMatrix matrix(21, 21);
  EXPECT_EQ(matrix.Get(0, 0), 0);
  EXPECT_EQ(matrix.Get(20, 20), 0);
  // Hash gives one letter per line, the sum of its cells modulo 26 counted from A.
  EXPECT_EQ(matrix.Hash(), std::string(21, 'A'));
  matrix.Clear(255);
  // The same byte reads as -1 through Get but counts as 255 in Hash.
  EXPECT_EQ(matrix.Get(7, 3), -1);
  EXPECT_EQ(matrix.Hash(), std::string(21, 'Z'));  // 21 * 255 = 5355, 25 modulo 26
  matrix.Clear(1);
  EXPECT_EQ(matrix.Hash(), std::string(21, 'V'));
}

TEST(ByteMatrix, AddressesColumnThenRow) {
  TByteMatrix matrix(21, 21);
  matrix.SetBoolean(3, 5, true);
  // The raw array is indexed row first, the reverse of Get and SetBoolean.
  EXPECT_EQ(matrix.GetArray()[5][3], 1);
  EXPECT_EQ(matrix.Get(5, 3), 0);
  matrix.SetInteger(4, 4, -1);
  EXPECT_EQ(matrix.Get(4, 4), -1);
  // Only the low 8 bits are kept, so 256 becomes 0.
  matrix.SetInteger(4, 4, 256);
  EXPECT_EQ(matrix.Get(4, 4), 0);
  TByteMatrix copy(1, 1);
  copy.Assign(matrix);
  EXPECT_EQ(copy.Width(), 21);
  EXPECT_EQ(copy.Get(3, 5), 1);
}

TEST(QRCode, NewRecordHasNothingSet) {
  TQRCode record;
  EXPECT_EQ(record.Mode(), qmTerminator);
  EXPECT_EQ(record.Version(), -1);
  EXPECT_EQ(record.MaskPattern(), -1);
  EXPECT_EQ(record.MatrixWidth(), -1);
  EXPECT_EQ(record.NumTotalBytes(), -1);
  EXPECT_EQ(record.NumDataBytes(), -1);
  EXPECT_EQ(record.NumECBytes(), -1);
  EXPECT_EQ(record.NumRSBlocks(), -1);
  EXPECT_FALSE(record.ECLevel());
  EXPECT_FALSE(record.Matrix());
  EXPECT_FALSE(record.QRCodeError());
  EXPECT_FALSE(record.IsValid());
}

TEST(QRCode, AtFlagsCellsThatAreNeitherLightNorDark) {
  TQRCode record;
  TByteMatrix matrix(21, 21);
  matrix.SetBoolean(1, 1, true);
  matrix.SetInteger(2, 2, -1);
  record.SetMatrix(matrix);
  EXPECT_EQ(record.At(1, 1), 1);
  EXPECT_EQ(record.At(0, 0), 0);
  EXPECT_FALSE(record.QRCodeError());
  // The marker is still returned, but reading it raises the record's error flag, which the two
  // reads before did not.
  EXPECT_EQ(record.At(2, 2), -1);
  EXPECT_TRUE(record.QRCodeError());
}

TEST(QRCode, ValidOnlyWithConsistentCountsAndMatrix) {
  TQRCode record;
  record.SetECLevel(TErrorCorrectionLevel(kLevelBitsL));
  record.SetMaskPattern(3);
  record.SetMatrix(TByteMatrix(21, 21));
  EXPECT_FALSE(record.IsValid());
  // The counts must add up, 19 + 7 = 26, and the stated width must be that of the matrix. The next
  // two calls break one rule each: 19 + 8 = 27, then width 25 against a matrix of 21.
  record.SetAll(1, 26, 19, 1, 7, 21);
  EXPECT_TRUE(record.IsValid());
  record.SetAll(1, 26, 19, 1, 8, 21);
  EXPECT_FALSE(record.IsValid());
  record.SetAll(1, 26, 19, 1, 7, 25);
  EXPECT_FALSE(record.IsValid());
  EXPECT_FALSE(TQRCode::IsValidMaskPattern(-1));
  EXPECT_FALSE(TQRCode::IsValidMaskPattern(8));
  EXPECT_TRUE(TQRCode::IsValidMaskPattern(0));
  EXPECT_TRUE(TQRCode::IsValidMaskPattern(7));
}

}  // namespace
}  // namespace qr
