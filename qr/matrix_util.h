#pragma once
// Lays a symbol out in a matrix for one mask: finder, separator, timing and alignment patterns,
// the dark module, format and version information and the masked data bits, all placed as
// ISO/IEC 18004 places them for Model 2 symbols.

#include <array>

#include "qr/bit_array.h"
#include "qr/byte_matrix.h"
#include "qr/error_correction_level.h"

namespace qr {

inline constexpr int kFormatInfoLength = 15;
inline constexpr int kFormatDataLength = 5;     // 2 level bits and 3 mask bits
inline constexpr int kFormatGenerator = 0x537;  // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
inline constexpr int kFormatMask = 0x5412;      // 101010000010010

struct TCell {
  int X;  // column
  int Y;  // row
};

class TMatrixUtil {
 public:
  bool MatrixUtilError() const { return FMatrixUtilError; }

  // Overwrites every cell of matrix (side 17 + 4 * version) with the finished symbol. A failed
  // check sets MatrixUtilError and the layout goes on with the matrix as it is.
  void BuildMatrix(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version,
                   int maskPattern, TByteMatrix& matrix);

  // Steps of the layout, in the order BuildMatrix runs them; public so each can be tested.
  static void ClearToEmpty(TByteMatrix& matrix);
  void PlaceFixedPatterns(int version, TByteMatrix& matrix);
  void PlaceFindersAndSeparators(TByteMatrix& matrix);
  void PlaceDarkModule(TByteMatrix& matrix);
  void PlaceAlignmentPatterns(int version, TByteMatrix& matrix);
  static void PlaceTimingLines(TByteMatrix& matrix);
  void PlaceFormatInfo(const TErrorCorrectionLevel& ecLevel, int maskPattern, TByteMatrix& matrix);
  void PlaceVersionInfo(int version, TByteMatrix& matrix);
  // Fills the cells still empty in the two-column zigzag from the lower right corner; cells after
  // the last bit get 0. Every bit is inverted where the mask says so (mask -1: no masking).
  void PlaceDataBits(const TBitArray& dataBits, int maskPattern, TByteMatrix& matrix);

  // The 15-bit format word: level and mask, their BCH code, xor the format mask. Appends nothing
  // for a mask outside 0..7.
  void BuildFormatBits(const TErrorCorrectionLevel& ecLevel, int maskPattern, TBitArray& bits);
  // The 18-bit version word: the version number and its BCH code.
  void BuildVersionBits(int version, TBitArray& bits);
  // Remainder of value * x^(degree of generator) divided by generator, polynomials over GF(2).
  static constexpr int BchRemainder(int value, int generator) {
    const int m = BitLength(generator);
    value <<= m - 1;
    while (BitLength(value) >= m) value ^= generator << (BitLength(value) - m);
    return value;
  }
  // Bits needed to write value: 0 for 0, 1 for 1, 11 for 1335.
  static constexpr int BitLength(int value) {
    int length = 0;
    for (unsigned v = static_cast<unsigned>(value); v != 0; v >>= 1) ++length;
    return length;
  }
  // The word BuildFormatBits builds, as a number (bit 0 the last bit of the sequence).
  static constexpr int FormatInfoWord(int levelBits, int maskPattern) {
    const int data = (levelBits << 3) | maskPattern;
    return ((data << (kFormatInfoLength - kFormatDataLength)) |
            BchRemainder(data, kFormatGenerator)) ^
           kFormatMask;
  }
  static bool IsFree(int value) { return value == -1; }
  // Where the format information goes in a symbol of that side: entry i takes bit i (counted from
  // the least significant) in the first copy, entry kFormatInfoLength + i the same bit in the
  // second.
  static std::array<TCell, 2 * kFormatInfoLength> FormatInfoCells(int side);

 private:
  // Writes a width x height block of cells row by row with its top-left cell at (x, y); stops at
  // the first cell that is not empty and sets the flag.
  void PlaceBlock(const int* cells, int width, int height, int x, int y, TByteMatrix& matrix);
  void PlaceFinderPattern(int x, int y, TByteMatrix& matrix);
  void PlaceRowSeparator(int x, int y, TByteMatrix& matrix);
  void PlaceColumnSeparator(int x, int y, TByteMatrix& matrix);
  void PlaceAlignmentPattern(int x, int y, TByteMatrix& matrix);

  bool FMatrixUtilError = false;
};

}  // namespace qr
