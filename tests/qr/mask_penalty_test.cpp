/*
 * Checks the penalty rules that decide which of the eight masks a symbol gets. The rules are first
 * tried one at a time on tiny boards, then summed on whole version 1 symbols, where the mask
 * choice and both encoding paths must agree. The last test holds the bit-packed scorer to the
 * cell-by-cell one, which serves as the yardstick. Both scorers have to give equal numbers,
 * because a difference of one point could select another mask and so another grid.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "qr/board_penalty.h"
#include "qr/matrix_util.h"
#include "qr/qr_code_symbol.h"
#include "qr_reference/encode_to_grid_reference.h"
#include "qr_reference/encoder.h"

namespace qr {
namespace {

// A board of height 1 lets a rule be tried along a single line; each of its columns is one cell
// long and cannot form a run.
TByteMatrix Row(const std::vector<int>& cells) {
  TByteMatrix matrix(static_cast<int>(cells.size()), 1);
  for (std::size_t x = 0; x < cells.size(); ++x) matrix.SetInteger(int(x), 0, cells[x]);
  return matrix;
}

// A run of n >= 5 equal cells, light or dark, costs n - 2: 21 cells give 19, and five dark with
// six light give 3 + 4 = 7. The flag selects rows when true and columns when false.
TEST(MaskPenalty, RunsOfFiveOrMore) {
  EXPECT_EQ(TEncoder::RunPenaltyOneWay(Row(std::vector<int>(21, 1)), true), 19);
  EXPECT_EQ(TEncoder::RunPenaltyOneWay(Row({1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}), true), 7);
  EXPECT_EQ(TEncoder::RunPenaltyOneWay(Row({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}), true), 0);
  EXPECT_EQ(TEncoder::RunPenaltyOneWay(Row({1, 1, 1, 1, 0, 0, 0, 0}), true), 0);
  // Runs never continue into the next line.
  TByteMatrix twoRows(3, 2);
  // Six dark cells in two rows of three would score 4 if the count were not reset at the row's
  // end.
  twoRows.Clear(1);
  EXPECT_EQ(TEncoder::RunPenaltyOneWay(twoRows, true), 0);
  EXPECT_EQ(TEncoder::RunPenaltyOneWay(Row(std::vector<int>(21, 1)), false), 0);
}

TEST(MaskPenalty, BlocksOfTwoByTwoOverlap) {
  TByteMatrix matrix(3, 3);
  matrix.Clear(1);
  // The 3x3 board has four overlapping 2x2 blocks at 3 points each. All four share the centre, so
  // turning it light breaks every one.
  EXPECT_EQ(TEncoder::BlockPenalty(matrix), 12);
  matrix.SetInteger(1, 1, 0);
  EXPECT_EQ(TEncoder::BlockPenalty(matrix), 0);
}

TEST(MaskPenalty, FinderLikePatternsWithFourLightCellsInside) {
  // The seven-cell pattern needs four light cells directly before or after it, and they must lie
  // on the board.
  const struct {
    std::vector<int> row;
    int penalty;
  } cases[] = {
      {{1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0}, 40},
      {{0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0}, 40},  // light on both sides counts once
      {{1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1}, 0},
      {{1, 0, 1, 1, 1, 0, 1, 0, 0, 0}, 0},  // the light run would reach past the edge
      {{0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1}, 40},
  };
  for (const auto& c : cases) EXPECT_EQ(TEncoder::FinderLikePenalty(Row(c.row)), c.penalty);
  // Down a column just the same.
  const std::vector<int> column = {1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0};
  TByteMatrix matrix(1, int(column.size()));
  for (std::size_t y = 0; y < column.size(); ++y) matrix.SetInteger(0, int(y), column[y]);
  EXPECT_EQ(TEncoder::FinderLikePenalty(matrix), 40);
}

// Of 441 cells, a dark share between one and three quarters costs nothing, and one beyond costs 1.
// The limits are 110.25 and 330.75, so 110 and 331 fall just outside while 330 falls just inside.
TEST(MaskPenalty, BalanceScoresZeroOrOne) {
  const struct {
    int dark;
    int penalty;
  } cases[] = {{0, 1}, {110, 1}, {220, 0}, {330, 0}, {331, 1}, {441, 1}};
  for (const auto& c : cases) {
    TByteMatrix matrix(21, 21);
    for (int i = 0; i < c.dark; ++i) matrix.SetInteger(i % 21, i / 21, 1);
    EXPECT_EQ(TEncoder::BalancePenalty(matrix), c.penalty) << c.dark;
  }
}

TBitArray Bits(const std::vector<int>& codewords) {
  TBitArray bits;
  for (int codeword : codewords) bits.AppendBits(codeword, 8);
  return bits;
}

// The grid of a version 1 symbol laid out from codewords with one mask.
T2DBooleanArray Version1Grid(const TBitArray& bits, int mask) {
  TByteMatrix matrix(21, 21);
  TMatrixUtil util;
  util.BuildMatrix(bits, TErrorCorrectionLevel(kLevelBitsL), 1, mask, matrix);
  // The outer index is the column, as in the grids from EncodeToGrid that this one is compared
  // with.
  T2DBooleanArray grid(21, std::vector<bool>(21));
  for (int c = 0; c < 21; ++c) {
    for (int r = 0; r < 21; ++r) grid[c][r] = matrix.Get(c, r) == 1;
  }
  return grid;
}

// Symbols of version 1 (all codewords, interleaved) with each mask's penalty; the first mask of
// lowest penalty wins, on both paths, also when two masks tie.
TEST(SelectMask, ScoresEveryMaskAndTakesTheFirstLowest) {
  const struct {
    const char16_t* text;  // the text whose symbol these codewords are
    std::vector<int> codewords;
    // Indexed by mask number. In the first row 346 at mask 3 is the lowest; in the second, 308
    // appears at 3 and again at 7, so a later mask may replace the best only when it is strictly
    // lower.
    int penalties[8];
    int mask;
  } cases[] = {
      {u"01234567",
       {16, 32,  12, 86,  97, 128, 236, 17, 236, 17,  236, 17, 236,
        17, 236, 17, 236, 17, 236, 83,  85, 151, 103, 16,  5,  132},
       {390, 386, 390, 346, 411, 445, 352, 369},
       3},
      {u"Empate 111",  // masks 3 and 7 tie
       {64, 164, 86, 215, 6,  23,  70,  82, 3,  19,  19,  16, 236,
        17, 236, 17, 236, 17, 236, 113, 31, 76, 239, 159, 16, 32},
       {391, 485, 393, 308, 369, 350, 387, 308},
       3},
  };
  const TErrorCorrectionLevel level(kLevelBitsL);
  for (const auto& c : cases) {
    const std::u16string text = c.text;
    SCOPED_TRACE(std::string(text.begin(), text.end()));  // ASCII
    const TBitArray bits = Bits(c.codewords);
    for (int mask = 0; mask < 8; ++mask) {
      TByteMatrix matrix(21, 21);
      TMatrixUtil util;
      util.BuildMatrix(bits, level, 1, mask, matrix);
      // Each mask gets a fresh, complete layout, because the format information drawn into the
      // symbol depends on the mask and counts in the score.
      EXPECT_EQ(TEncoder::MaskPenalty(matrix), c.penalties[mask]) << mask;
    }
    TByteMatrix scratch(21, 21);
    EXPECT_EQ(TEncoder::SelectMask(bits, level, 1, scratch), c.mask);
    const T2DBooleanArray expected = Version1Grid(bits, c.mask);
    EXPECT_EQ(EncodeToGridReference(text, qrAuto), expected);
    EXPECT_EQ(EncodeToGrid(text, qrAuto), expected);
  }
}

// The word-parallel rules score exactly like the cell-by-cell ones, on symbols of every line width
// and on random, striped and finder-like boards.
TEST(BoardPenalty, EqualsMaskPenalty) {
  std::mt19937 random(11);
  // Sides around 64 and 128 put the last cell just before, on and after a word boundary; 11 is the
  // shortest line that can hold a finder-like pattern with its light cells.
  for (int side : {11, 21, 57, 63, 64, 65, 101, 127, 128, 129, 177}) {
    // Rounded up: side 64 needs one word per line, side 65 needs two.
    const int words = (side + 63) / 64;
    for (int trial = 0; trial < 6; ++trial) {
      TByteMatrix matrix(side, side);
      std::vector<std::uint64_t> rows(side * words, 0);
      std::vector<std::uint64_t> columns(side * words, 0);
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          int value = 0;
          switch (trial) {
            case 0:
              value = random() % 2;
              break;
            case 1:
              value = random() % 8 == 0;  // mostly light: long runs and balance 1
              break;
            case 2:
              value = (x / 5 + y / 7) % 2;
              break;
            // Shifts 7 to 10 run past the seven bits and leave four light cells. Roughly one dark
            // cell in nine is dropped at random, so some patterns are broken and must not score.
            default:
              // 1 0 1 1 1 0 1 patterns with light margins, in both directions.
              value = (0b1011101 >> ((x + 3 * y + trial) % 11)) & 1 & (random() % 9 != 0);
              break;
          }
          matrix.SetInteger(x, y, value);
          // Each dark cell is stored twice, once by row and once by column, so vertical runs can
          // be read as words too. Bit 0 is the first cell of a word: at side 65, x = 64 is bit 0
          // of the row's second word. A cell set in only one array would make the two directions
          // disagree.
          if (value) {
            rows[y * words + x / 64] |= std::uint64_t{1} << (x % 64);
            columns[x * words + y / 64] |= std::uint64_t{1} << (y % 64);
          }
        }
      }
      const int expected = TEncoder::MaskPenalty(matrix);
      EXPECT_EQ(BoardPenalty(rows.data(), columns.data(), side, words, INT_MAX), expected)
          << side << " " << trial;
      EXPECT_EQ(BoardPenaltyPortable(rows.data(), columns.data(), side, words, INT_MAX), expected)
          << side << " " << trial;
      // With a limit of 10 the test asks only for a result no lower than the limit, not for the
      // exact total; INT_MAX above asks for the full score.
      EXPECT_GE(BoardPenalty(rows.data(), columns.data(), side, words, 10), 10);
    }
  }
}

}  // namespace
}  // namespace qr
