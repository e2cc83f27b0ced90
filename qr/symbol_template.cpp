/*
 * Draws one symbol without its data on a byte matrix, then turns it into bit lines. The drawn
 * matrix first yields the walk order of its empty cells, then the dark bits and the data-cell
 * bits, stored by rows and again by columns. The format cells are wiped from that base and written
 * afresh into one copy per mask. Finished templates sit in static storage, indexed by level and
 * version, each built under its own once-flag.
 */
#include "qr/symbol_template.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "qr/byte_matrix.h"
#include "qr/error_correction_level.h"
#include "qr/matrix_util.h"
#include "qr/version_table.h"

namespace qr {
namespace {

constexpr int kVerticalTimingColumn = 6;

void SetBit(std::vector<std::uint64_t>& lines, int words, int line, int cell) {
  lines[line * words + cell / 64] |= std::uint64_t{1} << (cell % 64);
}

void ClearBit(std::vector<std::uint64_t>& lines, int words, int line, int cell) {
  lines[line * words + cell / 64] &= ~(std::uint64_t{1} << (cell % 64));
}

// The data cells in placement order: two-column strips from the right, upwards then downwards,
// skipping the vertical timing column and every cell already taken.
std::vector<TDataCell> DataOrder(const TByteMatrix& matrix, int words) {
  const T2DByteArray& cells = matrix.GetArray();
  const int side = matrix.Width();
  std::vector<TDataCell> order;
  order.reserve(side * side);
  bool upwards = true;
  for (int right = side - 1; right > 0; right -= 2) {
    // The side is odd, so right takes even values until it meets 6; moving to 5 there leaves the
    // strips 5-4, 3-2 and 1-0. Without the move, column 0 would never be visited.
    if (right == kVerticalTimingColumn) right = kVerticalTimingColumn - 1;
    for (int step = 0; step < side; ++step) {
      const int y = upwards ? side - 1 - step : step;
      for (int x = right; x > right - 2; --x) {
        if (cells[y][x] != kEmptyCell) continue;
        order.push_back({static_cast<std::uint16_t>(y * words + x / 64),
                         static_cast<std::uint16_t>(x * words + y / 64),
                         static_cast<std::uint8_t>(x % 64), static_cast<std::uint8_t>(y % 64)});
      }
    }
    upwards = !upwards;
  }
  return order;
}

TSymbolTemplate BuildTemplate(int version, TQRCodeLevel ordinal) {
  const int side = 17 + 4 * version;
  // Rounds up: version 1 has 21 cells and needs one word, version 40 has 177 and needs three.
  const int words = (side + 63) / 64;
  const TErrorCorrectionLevel level(kLevelBitsOfOrdinal[ordinal]);

  // Lay out everything but the data with the layout's own steps; the format information of any
  // mask takes the same cells, so mask 0 marks them for the walk and is then replaced per mask.
  TByteMatrix matrix(side, side);
  TMatrixUtil util;
  util.ClearToEmpty(matrix);
  util.PlaceFixedPatterns(version, matrix);
  util.PlaceFormatInfo(level, 0, matrix);
  util.PlaceVersionInfo(version, matrix);

  TSymbolTemplate result;
  result.Side = side;
  result.Words = words;
  result.DataOrder = DataOrder(matrix, words);
  std::vector<std::uint64_t> rows(side * words, 0);
  std::vector<std::uint64_t> columns(side * words, 0);
  result.DataRows.assign(side * words, 0);
  result.DataColumns.assign(side * words, 0);
  const T2DByteArray& cells = matrix.GetArray();
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const std::uint8_t value = cells[y][x];
      if (value == 1) {
        SetBit(rows, words, y, x);
        SetBit(columns, words, x, y);
      } else if (value == kEmptyCell) {
        SetBit(result.DataRows, words, y, x);
        SetBit(result.DataColumns, words, x, y);
      }
    }
  }

  // The per-mask loop only ORs bits in, so mask 0's dark format modules must go first or they
  // would stay dark under the other masks.
  const auto formatCells = TMatrixUtil::FormatInfoCells(side);
  for (const TCell& cell : formatCells) {
    ClearBit(rows, words, cell.Y, cell.X);
    ClearBit(columns, words, cell.X, cell.Y);
  }
  const std::size_t boardWords = rows.size();
  result.FunctionRows.resize(kMaskPatternCount * boardWords);
  result.FunctionColumns.resize(kMaskPatternCount * boardWords);
  for (int mask = 0; mask < kMaskPatternCount; ++mask) {
    const auto maskRows = result.FunctionRows.begin() + mask * boardWords;
    const auto maskColumns = result.FunctionColumns.begin() + mask * boardWords;
    std::copy(rows.begin(), rows.end(), maskRows);
    std::copy(columns.begin(), columns.end(), maskColumns);
    const int format = TMatrixUtil::FormatInfoWord(level.Bits(), mask);
    for (int i = 0; i < kFormatInfoLength; ++i) {
      if (!((format >> i) & 1)) continue;
      // Each format bit is drawn twice; its two cells are kFormatInfoLength entries apart in
      // formatCells.
      for (const TCell& cell : {formatCells[i], formatCells[kFormatInfoLength + i]}) {
        maskRows[cell.Y * words + cell.X / 64] |= std::uint64_t{1} << (cell.X % 64);
        maskColumns[cell.X * words + cell.Y / 64] |= std::uint64_t{1} << (cell.Y % 64);
      }
    }
  }
  return result;
}

}  // namespace

const TSymbolTemplate& SymbolTemplate(int version, TQRCodeLevel level) {
  static std::array<std::once_flag, kLevelCount * kMaxVersion> built;
  static std::array<std::optional<TSymbolTemplate>, kLevelCount * kMaxVersion> templates;
  // Versions start at 1: version 1 of ordinal 0 lands at 0, version 40 at 39, and version 1 of
  // ordinal 1 at 40.
  const int index = level * kMaxVersion + version - 1;
  // Concurrent first callers wait here for the one build. If it throws, the flag stays unset and a
  // later call tries again.
  std::call_once(built[index], [=] { templates[index] = BuildTemplate(version, level); });
  return *templates[index];
}

}  // namespace qr
