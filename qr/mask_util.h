#pragma once
// The eight data mask patterns of ISO/IEC 18004.

namespace qr {

inline constexpr int kMaskPatternCount = 8;

class TMaskUtil {
 public:
  // True where mask maskPattern inverts the module in column x, row y (x, y >= 0); any mask number
  // outside 0..7 answers true.
  static constexpr bool GetDataMaskBit(int maskPattern, int x, int y) {
    switch (maskPattern) {
      case 0:
        return (y + x) % 2 == 0;
      case 1:
        return y % 2 == 0;
      case 2:
        return x % 3 == 0;
      case 3:
        return (y + x) % 3 == 0;
      case 4:
        return (y / 2 + x / 3) % 2 == 0;
      case 5:
        return (y * x) % 3 + (y * x) % 2 == 0;
      case 6:
        return ((y * x) % 3 + (y * x) % 2) % 2 == 0;
      case 7:
        return ((y * x) % 3 + (y + x) % 2) % 2 == 0;
      default:
        return true;
    }
  }
};

}  // namespace qr
