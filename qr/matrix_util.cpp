/*
 * Draws a symbol into a matrix in layers that depend on one another through one marker, the empty
 * cell. BuildMatrix empties the matrix, then lays the fixed patterns, the format and version
 * words, and last the data bits, which take whatever cells are still empty; a function cell left
 * out earlier would therefore be filled with data. PlaceBlock refuses to overwrite, whereas the
 * format and version words are written without a check. Failed checks only raise FMatrixUtilError,
 * which no method here clears, so a reused object keeps the flag of an earlier layout.
 */
#include "qr/matrix_util.h"

#include <array>

#include "qr/mask_util.h"
#include "qr/version_table.h"

namespace qr {
namespace {

constexpr int kFinderSide = 7;
constexpr int kRowSeparatorLength = 8;
constexpr int kColumnSeparatorLength = 7;
constexpr int kAlignmentSide = 5;
constexpr int kTimingCoordinate = 6;  // row of the horizontal and column of the vertical line
constexpr int kFirstVersionWithVersionInfo = 7;

constexpr int kFinderPattern[kFinderSide * kFinderSide] = {
    1, 1, 1, 1, 1, 1, 1,  //
    1, 0, 0, 0, 0, 0, 1,  //
    1, 0, 1, 1, 1, 0, 1,  //
    1, 0, 1, 1, 1, 0, 1,  //
    1, 0, 1, 1, 1, 0, 1,  //
    1, 0, 0, 0, 0, 0, 1,  //
    1, 1, 1, 1, 1, 1, 1,
};
constexpr int kRowSeparator[kRowSeparatorLength] = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kColumnSeparator[kColumnSeparatorLength] = {0, 0, 0, 0, 0, 0, 0};
constexpr int kAlignmentPattern[kAlignmentSide * kAlignmentSide] = {
    1, 1, 1, 1, 1,  //
    1, 0, 0, 0, 1,  //
    1, 0, 1, 0, 1,  //
    1, 0, 0, 0, 1,  //
    1, 1, 1, 1, 1,
};

constexpr int kVersionInfoLength = 18;
constexpr int kVersionNumberLength = 6;
constexpr int kVersionGenerator = 0x1F25;  // x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1

// Cells (X, Y) of the first copy of the format information, bit 0 (least significant) first.
constexpr std::array<TCell, kFormatInfoLength> kFormatInfoPositions = {{
    {8, 0},
    {8, 1},
    {8, 2},
    {8, 3},
    {8, 4},
    {8, 5},
    {8, 7},
    {8, 8},
    {7, 8},
    {5, 8},
    {4, 8},
    {3, 8},
    {2, 8},
    {1, 8},
    {0, 8},
}};

}  // namespace

void TMatrixUtil::BuildMatrix(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel,
                              int version, int maskPattern, TByteMatrix& matrix) {
  ClearToEmpty(matrix);
  PlaceFixedPatterns(version, matrix);
  PlaceFormatInfo(ecLevel, maskPattern, matrix);
  PlaceVersionInfo(version, matrix);
  PlaceDataBits(dataBits, maskPattern, matrix);
}

void TMatrixUtil::ClearToEmpty(TByteMatrix& matrix) {
  matrix.Clear(kEmptyCell);
}

// Alignment patterns go before timing lines because larger versions, such as 7, have alignment
// centres on row 6 and column 6. Timing modules laid first would occupy those centres, and
// PlaceAlignmentPatterns would skip them.
void TMatrixUtil::PlaceFixedPatterns(int version, TByteMatrix& matrix) {
  PlaceFindersAndSeparators(matrix);
  PlaceDarkModule(matrix);
  PlaceAlignmentPatterns(version, matrix);
  PlaceTimingLines(matrix);
}

void TMatrixUtil::PlaceBlock(const int* cells, int width, int height, int x, int y,
                             TByteMatrix& matrix) {
  for (int dy = 0; dy < height; ++dy) {
    for (int dx = 0; dx < width; ++dx) {
      if (!IsFree(matrix.Get(x + dx, y + dy))) {
        // Cells written before the clash stay in the matrix, so a flagged block may be half drawn.
        FMatrixUtilError = true;
        return;
      }
      matrix.SetInteger(x + dx, y + dy, cells[dy * width + dx]);
    }
  }
}

void TMatrixUtil::PlaceFinderPattern(int x, int y, TByteMatrix& matrix) {
  PlaceBlock(kFinderPattern, kFinderSide, kFinderSide, x, y, matrix);
}

void TMatrixUtil::PlaceRowSeparator(int x, int y, TByteMatrix& matrix) {
  PlaceBlock(kRowSeparator, kRowSeparatorLength, 1, x, y, matrix);
}

void TMatrixUtil::PlaceColumnSeparator(int x, int y, TByteMatrix& matrix) {
  PlaceBlock(kColumnSeparator, 1, kColumnSeparatorLength, x, y, matrix);
}

void TMatrixUtil::PlaceAlignmentPattern(int x, int y, TByteMatrix& matrix) {
  PlaceBlock(kAlignmentPattern, kAlignmentSide, kAlignmentSide, x, y, matrix);
}

void TMatrixUtil::PlaceFindersAndSeparators(TByteMatrix& matrix) {
  const int w = matrix.Width();
  const int h = matrix.Height();
  PlaceFinderPattern(0, 0, matrix);
  PlaceFinderPattern(w - kFinderSide, 0, matrix);
  PlaceFinderPattern(0, w - kFinderSide, matrix);
  // Row separators are 8 long and take the corner cell, column separators only 7, so no cell is
  // written twice, which PlaceBlock would flag. With side 21 the lower-left pair covers (0..7, 13)
  // and (7, 14..20).
  PlaceRowSeparator(0, kFinderSide, matrix);
  PlaceRowSeparator(w - kRowSeparatorLength, kFinderSide, matrix);
  PlaceRowSeparator(0, w - kRowSeparatorLength, matrix);
  PlaceColumnSeparator(kFinderSide, 0, matrix);
  PlaceColumnSeparator(h - kFinderSide - 1, 0, matrix);
  PlaceColumnSeparator(kFinderSide, h - kFinderSide, matrix);
}

void TMatrixUtil::PlaceDarkModule(TByteMatrix& matrix) {
  const int x = 8;
  const int y = matrix.Height() - 8;
  // Only a light cell counts as a clash. The cell lies just right of the lower-left separator and
  // just above the second format copy, which starts at row side - 7.
  if (matrix.Get(x, y) == 0) {
    FMatrixUtilError = true;
    return;
  }
  matrix.SetInteger(x, y, 1);
}

void TMatrixUtil::PlaceAlignmentPatterns(int version, TByteMatrix& matrix) {
  if (version < 2) return;
  const auto& centres = kAlignmentCentreTable[version - 1];
  for (int y : centres) {
    if (y < 0) continue;
    for (int x : centres) {
      if (x < 0) continue;
      // Centres inside a finder pattern are taken already and get no alignment pattern.
      if (IsFree(matrix.Get(x, y))) PlaceAlignmentPattern(x - 2, y - 2, matrix);
    }
  }
}

void TMatrixUtil::PlaceTimingLines(TByteMatrix& matrix) {
  const int w = matrix.Width();
  // Runs between the separators with even coordinates dark: 8 gives 1, 9 gives 0. Cells of
  // alignment patterns that cross the line are left alone.
  for (int i = 8; i < w - 8; ++i) {
    const int value = (i + 1) % 2;
    if (IsFree(matrix.Get(i, kTimingCoordinate))) matrix.SetInteger(i, kTimingCoordinate, value);
    if (IsFree(matrix.Get(kTimingCoordinate, i))) matrix.SetInteger(kTimingCoordinate, i, value);
  }
}

void TMatrixUtil::BuildFormatBits(const TErrorCorrectionLevel& ecLevel, int maskPattern,
                                  TBitArray& bits) {
  if (maskPattern < 0 || maskPattern >= kMaskPatternCount) return;
  const int data = (ecLevel.Bits() << 3) | maskPattern;
  bits.AppendBits(data, kFormatDataLength);
  // For level L and mask 0, data is 01000, the remainder is 1111010110 and the word after the xor
  // is 111011111000100. The caller must pass bits in empty, or the length check below fails.
  bits.AppendBits(BchRemainder(data, kFormatGenerator), BitLength(kFormatGenerator) - 1);
  TBitArray mask;
  mask.AppendBits(kFormatMask, kFormatInfoLength);
  bits.XorOperation(mask);
  if (bits.GetSize() != kFormatInfoLength) FMatrixUtilError = true;
}

void TMatrixUtil::BuildVersionBits(int version, TBitArray& bits) {
  bits.AppendBits(version, kVersionNumberLength);
  // Version 7 gives 000111 followed by the remainder 110010010100.
  bits.AppendBits(BchRemainder(version, kVersionGenerator), BitLength(kVersionGenerator) - 1);
  if (bits.GetSize() != kVersionInfoLength) FMatrixUtilError = true;
}

// With side 21 the second copy puts bit 7 at (13, 8) and bit 8 at (8, 14), which leaves (8, 13) to
// the dark module.
std::array<TCell, 2 * kFormatInfoLength> TMatrixUtil::FormatInfoCells(int side) {
  std::array<TCell, 2 * kFormatInfoLength> cells;
  for (int i = 0; i < kFormatInfoLength; ++i) {
    cells[i] = kFormatInfoPositions[i];
    // Second copy: bits 0 to 7 along row 8 from the right edge leftwards, bits 8 to 14 down
    // column 8 over the last seven rows.
    cells[kFormatInfoLength + i] =
        i < 8 ? TCell{side - 1 - i, 8} : TCell{8, side - kFormatInfoLength + i};
  }
  return cells;
}

void TMatrixUtil::PlaceFormatInfo(const TErrorCorrectionLevel& ecLevel, int maskPattern,
                                  TByteMatrix& matrix) {
  TBitArray bits;
  BuildFormatBits(ecLevel, maskPattern, bits);
  const std::array<TCell, 2 * kFormatInfoLength> cells = FormatInfoCells(matrix.Width());
  // The word is stored most significant bit first while the cells count from the least
  // significant, hence the reversed index. A mask out of range leaves bits empty, and nothing is
  // placed.
  for (int i = 0; i < bits.GetSize(); ++i) {
    const bool bit = bits.Get(bits.GetSize() - 1 - i);  // bit i counted from the least significant
    matrix.SetBoolean(cells[i].X, cells[i].Y, bit);
    matrix.SetBoolean(cells[kFormatInfoLength + i].X, cells[kFormatInfoLength + i].Y, bit);
  }
}

void TMatrixUtil::PlaceVersionInfo(int version, TByteMatrix& matrix) {
  if (version < kFirstVersionWithVersionInfo) return;
  TBitArray bits;
  BuildVersionBits(version, bits);
  const int h = matrix.Height();
  // Both blocks end at h - 9, right against the separators at h - 8. In version 7, with side 45,
  // the lower-left one covers rows 34 to 36, and k runs from 0 at (0, 34) to 17 at (5, 36).
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int k = 3 * i + j;  // counted from the least significant bit
      const bool bit = bits.Get(bits.GetSize() - 1 - k);
      matrix.SetBoolean(i, h - 11 + j, bit);  // lower-left block, 6 columns by 3 rows
      matrix.SetBoolean(h - 11 + j, i, bit);  // upper-right block, its transpose
    }
  }
}

void TMatrixUtil::PlaceDataBits(const TBitArray& dataBits, int maskPattern, TByteMatrix& matrix) {
  const int w = matrix.Width();
  const int h = matrix.Height();
  int bitIndex = 0;
  int direction = -1;
  int x = w - 1;
  int y = h - 1;
  while (x > 0) {
    // Column 6 belongs to the vertical timing line, so the pairs shift by one there: with side 21
    // they start at 20, 18 and so on down to 8, then at 5, 3 and 1. Without the shift column 0
    // would not be visited.
    if (x == kTimingCoordinate) x = kTimingCoordinate - 1;
    while (y >= 0 && y < h) {
      for (int cx = x; cx > x - 2; --cx) {
        if (!IsFree(matrix.Get(cx, y))) continue;
        // Cells past the end of the data start light but still go through the mask.
        bool bit = false;
        if (bitIndex < dataBits.GetSize()) bit = dataBits.Get(bitIndex++);
        if (maskPattern != -1 && TMaskUtil::GetDataMaskBit(maskPattern, cx, y)) bit = !bit;
        matrix.SetBoolean(cx, y, bit);
      }
      y += direction;
    }
    direction = -direction;
    // The inner loop left y one step outside, at -1 or h; a step in the new direction brings it
    // back to the edge row.
    y += direction;
    x -= 2;
  }
  // Bits left over once the cells are filled raise the flag; too few bits do not.
  if (bitIndex != dataBits.GetSize()) FMatrixUtilError = true;
}

}  // namespace qr
