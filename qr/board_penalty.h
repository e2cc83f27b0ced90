#pragma once
// The four penalty rules of the mask choice, word-parallel over a symbol held as bit lines: the
// rows (cell x of row y = bit x of line y) and the same symbol transposed (cell y of column x = bit
// y of line x). Scores equal TEncoder::MaskPenalty on the same symbol.

#include <cstdint>

namespace qr {

// rows and columns each hold side lines of words 64-bit words; words is 1, 2 or 3. Once the score
// reaches limit the rest is not counted: the result is then some value of at least limit.
// Uses the processor's population count instruction where there is one.
int BoardPenalty(const std::uint64_t* rows, const std::uint64_t* columns, int side, int words,
                 int limit);
// The same without that instruction, what processors lacking it run.
int BoardPenaltyPortable(const std::uint64_t* rows, const std::uint64_t* columns, int side,
                         int words, int limit);

}  // namespace qr
