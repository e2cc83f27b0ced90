#pragma once
// The eight mask patterns as bit lines, for rows and for columns. Every pattern repeats with a
// period of 12 rows (and 12 columns), so 12 lines per pattern and direction cover every symbol.

#include <array>
#include <cstdint>

#include "qr/mask_util.h"

namespace qr {

inline constexpr int kMaskPeriod = 12;
inline constexpr int kMaxLineWords = 3;  // 177 modules of version 40

using TMaskLines = std::array<std::array<std::array<std::uint64_t, kMaxLineWords>, kMaskPeriod>,
                              kMaskPatternCount>;

// rowWise: line p has bit x set where the mask inverts (x, y) for rows y = p mod 12; otherwise
// line p has bit y set where it inverts (x, y) for columns x = p mod 12.
constexpr TMaskLines MakeMaskLines(bool rowWise) {
  TMaskLines lines{};
  for (int mask = 0; mask < kMaskPatternCount; ++mask) {
    for (int phase = 0; phase < kMaskPeriod; ++phase) {
      for (int cell = 0; cell < 64 * kMaxLineWords; ++cell) {
        const bool inverted = rowWise ? TMaskUtil::GetDataMaskBit(mask, cell, phase)
                                      : TMaskUtil::GetDataMaskBit(mask, phase, cell);
        if (inverted) lines[mask][phase][cell / 64] |= std::uint64_t{1} << (cell % 64);
      }
    }
  }
  return lines;
}

inline constexpr TMaskLines kMaskRowLines = MakeMaskLines(true);
inline constexpr TMaskLines kMaskColumnLines = MakeMaskLines(false);

}  // namespace qr
