// Mask choice steps of TEncoder: every mask is laid out and scored by the four penalty rules, and
// the first mask with the lowest score wins.

#include <climits>
#include <cmath>

#include "qr/mask_util.h"
#include "qr/matrix_util.h"
#include "qr_reference/encoder.h"

namespace qr {
namespace {

constexpr int kRunPenaltyBase = 3;  // a run of five
constexpr int kShortestPenalisedRun = 5;
constexpr int kBlockPenalty = 3;
constexpr int kFinderLikePenalty = 40;
constexpr int kFinderLikeLength = 7;
constexpr int kFinderLikePattern[kFinderLikeLength] = {1, 0, 1, 1, 1, 0, 1};
constexpr int kLightMarginLength = 4;

// Cell (along, across) of the matrix read along rows (horizontal) or along columns.
int CellAlong(const T2DByteArray& cells, bool horizontal, int along, int across) {
  return horizontal ? cells[across][along] : cells[along][across];
}

// The finder-like pattern starting at `along` in line `across`, with four light cells inside the
// symbol after it or before it.
bool FinderLikeAt(const T2DByteArray& cells, bool horizontal, int along, int across, int length) {
  if (along + kFinderLikeLength - 1 >= length) return false;
  for (int k = 0; k < kFinderLikeLength; ++k) {
    if (CellAlong(cells, horizontal, along + k, across) != kFinderLikePattern[k]) return false;
  }
  const auto lightRun = [&](int from, int step) {
    for (int k = 0; k < kLightMarginLength; ++k) {
      if (CellAlong(cells, horizontal, from + step * k, across) != 0) return false;
    }
    return true;
  };
  const int after = along + kFinderLikeLength;
  const bool lightAfter = after + kLightMarginLength - 1 < length && lightRun(after, 1);
  const bool lightBefore = along - kLightMarginLength >= 0 && lightRun(along - 1, -1);
  return lightAfter || lightBefore;
}

}  // namespace

int TEncoder::SelectMask(const TBitArray& bits, const TErrorCorrectionLevel& level, int version,
                         TByteMatrix& matrix) {
  int lowest = INT_MAX;
  int best = -1;
  for (int mask = 0; mask < kMaskPatternCount; ++mask) {
    TMatrixUtil util;
    util.BuildMatrix(bits, level, version, mask, matrix);
    const int penalty = MaskPenalty(matrix);
    if (penalty < lowest) {
      lowest = penalty;
      best = mask;
    }
  }
  return best;
}

int TEncoder::MaskPenalty(const TByteMatrix& matrix) {
  return RunPenalty(matrix) + BlockPenalty(matrix) + FinderLikePenalty(matrix) +
         BalancePenalty(matrix);
}

int TEncoder::RunPenalty(const TByteMatrix& matrix) {
  return RunPenaltyOneWay(matrix, true) + RunPenaltyOneWay(matrix, false);
}

int TEncoder::RunPenaltyOneWay(const TByteMatrix& matrix, bool horizontal) {
  const T2DByteArray& cells = matrix.GetArray();
  const int lines = horizontal ? matrix.Height() : matrix.Width();
  const int length = horizontal ? matrix.Width() : matrix.Height();
  int penalty = 0;
  int previous = -1;  // carried over from line to line, but a new line's run restarts at 1 anyway
  for (int across = 0; across < lines; ++across) {
    int runLength = 0;
    for (int along = 0; along < length; ++along) {
      const int cell = CellAlong(cells, horizontal, along, across);
      if (cell == previous) {
        ++runLength;
        if (runLength == kShortestPenalisedRun) {
          penalty += kRunPenaltyBase;
        } else if (runLength > kShortestPenalisedRun) {
          ++penalty;
        }
      } else {
        runLength = 1;
        previous = cell;
      }
    }
  }
  return penalty;
}

int TEncoder::BlockPenalty(const TByteMatrix& matrix) {
  const T2DByteArray& cells = matrix.GetArray();
  int penalty = 0;
  for (int y = 0; y + 1 < matrix.Height(); ++y) {
    for (int x = 0; x + 1 < matrix.Width(); ++x) {
      const int value = cells[y][x];
      if (value == cells[y][x + 1] && value == cells[y + 1][x] && value == cells[y + 1][x + 1]) {
        penalty += kBlockPenalty;
      }
    }
  }
  return penalty;
}

int TEncoder::FinderLikePenalty(const TByteMatrix& matrix) {
  const T2DByteArray& cells = matrix.GetArray();
  int penalty = 0;
  for (int y = 0; y < matrix.Height(); ++y) {
    for (int x = 0; x < matrix.Width(); ++x) {
      if (FinderLikeAt(cells, true, x, y, matrix.Width())) penalty += kFinderLikePenalty;
      if (FinderLikeAt(cells, false, y, x, matrix.Height())) penalty += kFinderLikePenalty;
    }
  }
  return penalty;
}

int TEncoder::BalancePenalty(const TByteMatrix& matrix) {
  int dark = 0;
  for (const TByteArray& row : matrix.GetArray()) {
    for (std::uint8_t cell : row) dark += cell == 1 ? 1 : 0;
  }
  const double ratio = static_cast<double>(dark) / (matrix.Width() * matrix.Height());
  // Rounded half to even, so the score is only ever 0 or 1.
  return static_cast<int>(std::nearbyint(std::abs(ratio * 100 - 50) / 50));
}

}  // namespace qr
