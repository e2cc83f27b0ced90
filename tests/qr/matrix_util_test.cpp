/*
 * Checks how a symbol is laid out: the coded format and version words, the cells they occupy, the
 * fixed patterns, and the path of the data bits through what remains. FormatWord and VersionWord
 * turn bit arrays into integers that can be compared with tables, and Layout builds a whole symbol
 * for reading single cells. Placement runs from clearing through fixed patterns, format and
 * version to data, since data may use only cells still free. Problems are reported through the
 * flag of the TMatrixUtil object, not by exceptions.
 */
#include "qr/matrix_util.h"

#include <gtest/gtest.h>

#include <vector>

#include "qr/mask_util.h"
#include "qr/version.h"

namespace qr {
namespace {

int FormatWord(int levelBits, int mask) {
  TMatrixUtil util;
  TBitArray bits;
  util.BuildFormatBits(TErrorCorrectionLevel(levelBits), mask, bits);
  EXPECT_EQ(bits.GetSize(), 15);
  int word = 0;
  // The array's first bit is the most significant, so it ends up as bit 14.
  for (int i = 0; i < bits.GetSize(); ++i) word = (word << 1) | (bits.Get(i) ? 1 : 0);
  return word;
}

int VersionWord(int version) {
  TMatrixUtil util;
  TBitArray bits;
  util.BuildVersionBits(version, bits);
  EXPECT_EQ(bits.GetSize(), 18);
  int word = 0;
  // Same order as above, for 18 bits: six of version number, then twelve of remainder.
  for (int i = 0; i < bits.GetSize(); ++i) word = (word << 1) | (bits.Get(i) ? 1 : 0);
  return word;
}

// The symbol laid out with every data bit 0 and no mask: what is not a function module is 0.
TByteMatrix Layout(int version, const TBitArray& data = TBitArray(), int mask = 0) {
  const int side = 17 + 4 * version;
  TByteMatrix matrix(side, side);
  TMatrixUtil util;
  util.BuildMatrix(data, TErrorCorrectionLevel(kLevelBitsL), version, mask, matrix);
  EXPECT_FALSE(util.MatrixUtilError());
  return matrix;
}

TEST(MatrixUtil, BchHelpers) {
  EXPECT_EQ(TMatrixUtil::BitLength(0), 0);
  EXPECT_EQ(TMatrixUtil::BitLength(1), 1);
  EXPECT_EQ(TMatrixUtil::BitLength(1335), 11);
  // The divisor 7973 has 13 bits, so the remainder has at most 12. It forms the low part of the
  // word for version 7: (7 << 12) | 0xC94 = 0x07C94.
  EXPECT_EQ(TMatrixUtil::BchRemainder(7, 7973), 0xC94);
}

TEST(MatrixUtil, FormatWordsEqualTheStandardTable) {
  EXPECT_EQ(FormatWord(kLevelBitsL, 0), 0x77C4);
  EXPECT_EQ(FormatWord(kLevelBitsL, 7), 0x6976);
  // Level M with mask 0 is five zero bits with a zero remainder, so this word is the fixed XOR
  // pattern itself. That pattern keeps the format information from being all light.
  EXPECT_EQ(FormatWord(kLevelBitsM, 0), 0x5412);
  EXPECT_EQ(FormatWord(kLevelBitsQ, 7), 0x2BED);
  EXPECT_EQ(FormatWord(kLevelBitsH, 5), 0x0255);
  // All 32 combinations must agree between the bit-array route and the direct FormatInfoWord.
  for (int level = 0; level < 4; ++level) {
    for (int mask = 0; mask < 8; ++mask) {
      EXPECT_EQ(FormatWord(level, mask), TMatrixUtil::FormatInfoWord(level, mask));
    }
  }
  TMatrixUtil util;
  TBitArray none;
  // Masks run from 0 to 7. An invalid one yields no bits, but does not raise the flag, so a caller
  // has to look at the size.
  util.BuildFormatBits(TErrorCorrectionLevel(kLevelBitsL), 8, none);
  EXPECT_EQ(none.GetSize(), 0);
  EXPECT_FALSE(util.MatrixUtilError());
}

TEST(MatrixUtil, VersionWordsEqualTheStandardTable) {
  EXPECT_EQ(VersionWord(7), 0x07C94);
  EXPECT_EQ(VersionWord(8), 0x085BC);
  EXPECT_EQ(VersionWord(21), 0x15683);
  EXPECT_EQ(VersionWord(40), 0x28C69);
}

TEST(MatrixUtil, FormatInformationIsPlacedInBothCopies) {
  const TByteMatrix matrix = Layout(1, TBitArray(), 0);  // word 111011111000100
  const int word = 0x77C4;
  // Entries 0 to 14 are the first copy and 15 to 29 the second, each ordered from bit 0, the least
  // significant, to bit 14.
  const auto cells = TMatrixUtil::FormatInfoCells(21);
  for (int i = 0; i < 15; ++i) {
    const int bit = (word >> i) & 1;
    EXPECT_EQ(matrix.Get(cells[i].X, cells[i].Y), bit) << i;
    EXPECT_EQ(matrix.Get(cells[15 + i].X, cells[15 + i].Y), bit) << i;
  }
  EXPECT_EQ(cells[0].X, 8);
  EXPECT_EQ(cells[0].Y, 0);
  EXPECT_EQ(cells[14].X, 0);
  EXPECT_EQ(cells[14].Y, 8);
  EXPECT_EQ(cells[15].X, 20);  // second copy: bit 0 at the right edge of row 8
  EXPECT_EQ(cells[15].Y, 8);
  EXPECT_EQ(cells[29].X, 8);  // bit 14 in the bottom row of column 8
  EXPECT_EQ(cells[29].Y, 20);
}

TEST(MatrixUtil, VersionInformationBlocks) {
  const TByteMatrix matrix = Layout(7);
  const int word = 0x07C94;
  for (int k = 0; k < 18; ++k) {
    const int i = k / 3;
    const int j = k % 3;
    EXPECT_EQ(matrix.Get(i, 45 - 11 + j), (word >> k) & 1) << k;
    EXPECT_EQ(matrix.Get(45 - 11 + j, i), (word >> k) & 1) << k;
  }
}

TEST(MatrixUtil, FunctionPatterns) {
  const TByteMatrix v1 = Layout(1);
  EXPECT_EQ(v1.Get(8, 13), 1);  // dark module
  EXPECT_EQ(v1.Get(8, 6), 1);   // timing, not format
  EXPECT_EQ(v1.Get(6, 8), 1);
  EXPECT_EQ(v1.Get(9, 6), 0);
  EXPECT_EQ(v1.Get(6, 9), 0);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(v1.Get(i, 7), 0);  // separators
    EXPECT_EQ(v1.Get(7, i), 0);
    // The upper-right finder starts at column 14 and the lower-left one at row 14, so their
    // separators are row 7 and row 13. The latter ends at column 7, next to the dark module at (8,
    // 13).
    EXPECT_EQ(v1.Get(20 - i, 7), 0);
    EXPECT_EQ(v1.Get(i, 13), 0);
  }
  // A finder has a dark outer ring, a light ring inside it and a dark core, sampled here along the
  // diagonal.
  EXPECT_EQ(v1.Get(0, 0), 1);
  EXPECT_EQ(v1.Get(1, 1), 0);
  EXPECT_EQ(v1.Get(3, 3), 1);
  EXPECT_EQ(v1.Get(14, 0), 1);
  EXPECT_EQ(v1.Get(0, 14), 1);

  // Version 7: alignment patterns at (22, 6), (6, 22) and the four inner centres, none in the
  // finders.
  const TByteMatrix v7 = Layout(7);
  // A pattern is a dark centre, a light ring at distance 1 and a dark ring at distance 2; a centre
  // that is off by one cell fails at least one of these reads.
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{22, 6}, {6, 22}, {22, 22}, {38, 22}, {22, 38}, {38, 38}}) {
    EXPECT_EQ(v7.Get(x, y), 1) << x << "," << y;
    EXPECT_EQ(v7.Get(x - 1, y), 0) << x << "," << y;
    EXPECT_EQ(v7.Get(x + 2, y + 2), 1) << x << "," << y;
    EXPECT_EQ(v7.Get(x, y - 1), 0) << x << "," << y;
    EXPECT_EQ(v7.Get(x + 1, y + 1), 0) << x << "," << y;
  }
  // Column 38 is the finder's dark outer edge. A pattern centred on (38, 6) would lay its light
  // ring over this cell and turn it to 0.
  EXPECT_EQ(v7.Get(38, 5), 1);  // (38, 6) lies in the upper-right finder: no pattern there
}

TEST(MatrixUtil, DataWalkStartsBottomRightInColumnPairs) {
  // One dark bit at a time shows where each bit lands.
  const auto positionOf = [](int index) {
    TBitArray data;
    // Version 1 holds 26 codewords, so 208 bits fill it exactly and any index from 0 to 207 has a
    // cell.
    for (int i = 0; i < 208; ++i) data.AppendBit(i == index);
    const int side = 21;
    TByteMatrix matrix(side, side);
    TMatrixUtil util;
    util.BuildMatrix(data, TErrorCorrectionLevel(kLevelBitsL), 1, 0, matrix);
    // Both symbols use the same level and mask, so everything but the one dark bit cancels out and
    // the first difference is its cell. If none differs, (-1, -1) comes back.
    const TByteMatrix empty = Layout(1, TBitArray(), 0);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        if (matrix.Get(x, y) != empty.Get(x, y)) return std::make_pair(x, y);
      }
    }
    return std::make_pair(-1, -1);
  };
  // Bits go right cell then left cell, upwards in the first column pair. Rows 20 to 9 take bits 0
  // to 23, since the finder and format area begins above row 9; bit 24 then starts the next pair
  // at the same row, going down. The last pair also runs down, ending at (0, 12).
  const struct {
    int index, x, y;
  } cases[] = {{0, 20, 20}, {1, 19, 20}, {2, 20, 19},  {3, 19, 19},  {22, 20, 9},  {23, 19, 9},
               {24, 18, 9}, {25, 17, 9}, {204, 1, 11}, {205, 0, 11}, {206, 1, 12}, {207, 0, 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(positionOf(c.index), std::make_pair(c.x, c.y)) << c.index;
  }
}

TEST(MatrixUtil, DataCellsHoldEveryCodewordAndTheRemainderBits) {
  for (int version = 1; version <= 40; ++version) {
    const int side = 17 + 4 * version;
    TByteMatrix matrix(side, side);
    TMatrixUtil util;
    // Clearing comes first because it marks every cell as free; each later step claims its own
    // cells, and no data is placed, so the count shows exactly what the data walk can use.
    util.ClearToEmpty(matrix);
    util.PlaceFixedPatterns(version, matrix);
    util.PlaceFormatInfo(TErrorCorrectionLevel(kLevelBitsL), 0, matrix);
    util.PlaceVersionInfo(version, matrix);
    EXPECT_FALSE(util.MatrixUtilError());
    int free = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) free += TMatrixUtil::IsFree(matrix.Get(x, y)) ? 1 : 0;
    }
    // The free cells need not make whole codewords. Version 2 has 359 of them for 44 codewords,
    // 352 bits, which leaves 7 over.
    const int remainder = version == 1    ? 0
                          : version <= 6  ? 7
                          : version <= 13 ? 0
                          : version <= 20 ? 3
                          : version <= 27 ? 4
                          : version <= 34 ? 3
                                          : 0;
    EXPECT_EQ(free, 8 * TVersion::GetVersionForNumber(version)->GetTotalCodewords() + remainder)
        << version;
  }
}

TEST(MatrixUtil, DataLongerThanTheSymbolIsFlagged) {
  TBitArray data;
  // One bit more than the 208 cells of version 1 is enough to raise the flag.
  for (int i = 0; i < 209; ++i) data.AppendBit(true);
  TByteMatrix matrix(21, 21);
  TMatrixUtil util;
  util.BuildMatrix(data, TErrorCorrectionLevel(kLevelBitsL), 1, 2, matrix);
  EXPECT_TRUE(util.MatrixUtilError());
}

TEST(MatrixUtil, EmptyDataLeavesTheMaskAlone) {
  // Absent data bits count as 0 but are still masked, so cell (20, 20) turns dark and (20, 19) in
  // an odd row stays light.
  const TByteMatrix matrix = Layout(1, TBitArray(), 1);  // mask 1: even rows inverted
  EXPECT_EQ(matrix.Get(20, 20), 1);
  EXPECT_EQ(matrix.Get(20, 19), 0);
}

TEST(MaskUtil, Patterns) {
  for (int y = 0; y < 5; ++y) EXPECT_EQ(TMaskUtil::GetDataMaskBit(1, 7, y), y % 2 == 0);
  for (int x = 0; x < 7; ++x) EXPECT_EQ(TMaskUtil::GetDataMaskBit(2, x, 1), x % 3 == 0);
  // Mask 4 halves the row and takes a third of the column: 2 / 2 + 3 / 3 = 2 is even, so the bit
  // is set.
  EXPECT_TRUE(TMaskUtil::GetDataMaskBit(4, 3, 2));
  for (int i = 0; i < 12; ++i) {
    // Masks 5 and 6 work on the product x * y, which is 0 along the first row and column, so every
    // cell there is inverted.
    EXPECT_TRUE(TMaskUtil::GetDataMaskBit(5, i, 0));
    EXPECT_TRUE(TMaskUtil::GetDataMaskBit(5, 0, i));
    EXPECT_TRUE(TMaskUtil::GetDataMaskBit(6, i, 0));
    EXPECT_TRUE(TMaskUtil::GetDataMaskBit(6, 0, i));
    // Mask numbers outside 0 to 7 give true on cells with an odd x + y here and an even one in the
    // next line, so neither falls back on a checkerboard.
    EXPECT_TRUE(TMaskUtil::GetDataMaskBit(8, i, i + 1));
    EXPECT_TRUE(TMaskUtil::GetDataMaskBit(-1, i + 2, i));
  }
  EXPECT_FALSE(TMaskUtil::GetDataMaskBit(0, 1, 0));
  EXPECT_FALSE(TMaskUtil::GetDataMaskBit(3, 1, 0));
  EXPECT_FALSE(TMaskUtil::GetDataMaskBit(7, 1, 1));  // (1 mod 3 + 2 mod 2) mod 2 = 1
}

}  // namespace
}  // namespace qr
