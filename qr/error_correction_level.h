#pragma once
// Error-correction level, held as the 2-bit indicator that the format information carries.

namespace qr {

// Level indicators of ISO/IEC 18004 (format information bits).
inline constexpr int kLevelBitsL = 1;  // 01
inline constexpr int kLevelBitsM = 0;  // 00
inline constexpr int kLevelBitsQ = 3;  // 11
inline constexpr int kLevelBitsH = 2;  // 10

// The indicator bits of the level of each ordinal (L, M, Q, H).
inline constexpr int kLevelBitsOfOrdinal[] = {kLevelBitsL, kLevelBitsM, kLevelBitsQ, kLevelBitsH};

class TErrorCorrectionLevel {
 public:
  explicit TErrorCorrectionLevel(int bits) : FBits(bits) {}

  int Bits() const { return FBits; }
  void Assign(const TErrorCorrectionLevel& source) { FBits = source.FBits; }
  // Index of this level's entry in a version's block structures: L 0, M 1, Q 2, H 3.
  int Ordinal() const;

 private:
  int FBits;
};

}  // namespace qr
