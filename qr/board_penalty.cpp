/*
 * Scores a symbol for the mask choice with shifts and masks on whole lines of cells. The row pass
 * counts runs, 2 x 2 blocks, finder-like patterns and dark cells; the column pass adds just runs
 * and finder-like patterns, the two that depend on direction. The word count becomes a template
 * parameter and a second one picks the population count, so both entry points run the same scoring
 * code and give equal scores.
 */
#include "qr/board_penalty.h"

#include <cassert>
#include <cmath>

#include "qr/bit_line.h"

namespace qr {
namespace {

constexpr int kRunPenaltyPerRun = 2;  // a run of L >= 5 scores L - 2: one per 5-window, plus 2
constexpr int kBlockPenalty = 3;
constexpr int kFinderLikePenalty = 40;

// Lines are packed NW words apart, so NW must equal the word count the caller stored them with.
template <int NW>
[[gnu::always_inline]] inline TBitLine<NW> LineAt(const std::uint64_t* lines, int index) {
  TBitLine<NW> line;
  for (int w = 0; w < NW; ++w) line.Words[w] = lines[index * NW + w];
  return line;
}

// Cells i where cell i equals cell i + 1, within the line.
template <int NW>
[[gnu::always_inline]] inline TBitLine<NW> EqualNeighbours(const TBitLine<NW>& line,
                                                           const TBitLine<NW>& validPairs) {
  // The mask drops the pair of the last cell with the zero shifted in behind it, and the bits that
  // ~ sets beyond the side.
  return ~(line ^ ShiftTowardStart<1>(line)) & validPairs;
}

// Rule 1 on one line. A window of five equal cells starts at every cell i whose next four
// neighbour pairs are equal; a run of L cells holds L - 4 windows and scores L - 2.
template <bool kHardware, int NW>
[[gnu::always_inline]] inline int RunPenalty(const TBitLine<NW>& equal) {
  const TBitLine<NW> windows =
      equal & ShiftTowardStart<1>(equal) & ShiftTowardStart<2>(equal) & ShiftTowardStart<3>(equal);
  if (IsEmpty(windows)) return 0;
  // A window with none just before it opens a run. Seven equal cells give 3 windows and 1 opening,
  // so 3 + 2 = 5 = 7 - 2.
  const TBitLine<NW> firstWindows = windows & ~ShiftTowardEnd<1>(windows);
  return PopCount<kHardware>(windows) + kRunPenaltyPerRun * PopCount<kHardware>(firstWindows);
}

// Rule 3 on one line: 1 0 1 1 1 0 1 at cell x, with cells x + 7..x + 10 or x - 4..x - 1 light
// and inside the symbol.
template <bool kHardware, int NW>
[[gnu::always_inline]] inline int FinderLikeCount(const TBitLine<NW>& line,
                                                  const TBitLine<NW>& valid) {
  // Needs no mask: the dark cell required at x + 6 cannot lie past the side, where bits are 0.
  const TBitLine<NW> pattern = line & ~ShiftTowardStart<1>(line) & ShiftTowardStart<2>(line) &
                               ShiftTowardStart<3>(line) & ShiftTowardStart<4>(line) &
                               ~ShiftTowardStart<5>(line) & ShiftTowardStart<6>(line);
  if (IsEmpty(pattern)) return 0;
  // Without the mask the zeros past the side would count as light cells.
  const TBitLine<NW> light = ~line & valid;
  const TBitLine<NW> lightAfter = ShiftTowardStart<7>(light) & ShiftTowardStart<8>(light) &
                                  ShiftTowardStart<9>(light) & ShiftTowardStart<10>(light);
  const TBitLine<NW> lightBefore = ShiftTowardEnd<1>(light) & ShiftTowardEnd<2>(light) &
                                   ShiftTowardEnd<3>(light) & ShiftTowardEnd<4>(light);
  // A pattern with light cells on both sides still counts once.
  return PopCount<kHardware>(pattern & (lightAfter | lightBefore));
}

template <bool kHardware, int NW>
[[gnu::always_inline]] inline int Penalty(const std::uint64_t* rows, const std::uint64_t* columns,
                                          int side, int limit) {
  const TBitLine<NW> valid = FirstCells<NW>(side);
  const TBitLine<NW> validPairs = FirstCells<NW>(side - 1);
  int runs = 0;
  int blocks = 0;
  int finderLike = 0;
  int dark = 0;
  TBitLine<NW> previousRow{};
  TBitLine<NW> previousEqual{};
  for (int y = 0; y < side; ++y) {
    const TBitLine<NW> row = LineAt<NW>(rows, y);
    const TBitLine<NW> equal = EqualNeighbours(row, validPairs);
    runs += RunPenalty<kHardware>(equal);
    finderLike += FinderLikeCount<kHardware>(row, valid);
    dark += PopCount<kHardware>(row);
    // A block starts at cell x when both rows have x equal to x + 1 and the rows agree at x, which
    // makes all four cells alike.
    if (y > 0) blocks += PopCount<kHardware>(equal & previousEqual & ~(row ^ previousRow));
    previousRow = row;
    previousEqual = equal;
    // The score only grows, so nothing later could bring it back below limit.
    if (runs + kBlockPenalty * blocks + kFinderLikePenalty * finderLike >= limit) return limit;
  }
  const double ratio = static_cast<double>(dark) / (side * side);
  const int balance = static_cast<int>(std::nearbyint(std::abs(ratio * 100 - 50) / 50));
  int penalty = runs + kBlockPenalty * blocks + kFinderLikePenalty * finderLike + balance;
  // Blocks and dark cells are complete after the rows; counting them here again would double them.
  // This pass may end above limit.
  for (int x = 0; x < side && penalty < limit; ++x) {
    const TBitLine<NW> column = LineAt<NW>(columns, x);
    penalty += RunPenalty<kHardware>(EqualNeighbours(column, validPairs)) +
               kFinderLikePenalty * FinderLikeCount<kHardware>(column, valid);
  }
  return penalty;
}

// Turns the run-time word count into the template's width. Inlining it into each caller compiles
// the scoring code for that caller's processor target.
template <bool kHardware>
[[gnu::always_inline]] inline int PenaltyOfWidth(const std::uint64_t* rows,
                                                 const std::uint64_t* columns, int side, int words,
                                                 int limit) {
  assert(words >= 1 && words <= 3 && side <= 64 * words);
  switch (words) {
    case 1:
      return Penalty<kHardware, 1>(rows, columns, side, limit);
    case 2:
      return Penalty<kHardware, 2>(rows, columns, side, limit);
    default:
      return Penalty<kHardware, 3>(rows, columns, side, limit);
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SELVAR_POPCNT_DISPATCH 1
// Compiled for processors with the population count instruction, used only where there is one.
[[gnu::target("popcnt")]] int PenaltyWithPopcnt(const std::uint64_t* rows,
                                                const std::uint64_t* columns, int side, int words,
                                                int limit) {
  return PenaltyOfWidth<true>(rows, columns, side, words, limit);
}

// Asks the processor on the first call and reuses the answer; the static is initialised once even
// when several threads arrive together.
bool HasPopcnt() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
  }();
  return has;
}
#endif

}  // namespace

int BoardPenalty(const std::uint64_t* rows, const std::uint64_t* columns, int side, int words,
                 int limit) {
#ifdef SELVAR_POPCNT_DISPATCH
  if (HasPopcnt()) return PenaltyWithPopcnt(rows, columns, side, words, limit);
#endif
  return BoardPenaltyPortable(rows, columns, side, words, limit);
}

int BoardPenaltyPortable(const std::uint64_t* rows, const std::uint64_t* columns, int side,
                         int words, int limit) {
  return PenaltyOfWidth<false>(rows, columns, side, words, limit);
}

}  // namespace qr
