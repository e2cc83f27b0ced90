#include "qr/symbol_template.h"

#include <mutex>
#include <optional>

#include "qr/bit_array.h"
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
std::vector<TDataCell> DataOrder(const TByteMatrix& matrix) {
  const int side = matrix.Width();
  std::vector<TDataCell> order;
  order.reserve(side * side);
  bool upwards = true;
  for (int right = side - 1; right > 0; right -= 2) {
    if (right == kVerticalTimingColumn) right = kVerticalTimingColumn - 1;
    for (int step = 0; step < side; ++step) {
      const int y = upwards ? side - 1 - step : step;
      for (int x = right; x > right - 2; --x) {
        if (TMatrixUtil::IsFree(matrix.Get(x, y))) {
          order.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
        }
      }
    }
    upwards = !upwards;
  }
  return order;
}

TSymbolTemplate BuildTemplate(int version) {
  const int side = 17 + 4 * version;
  const int words = (side + 63) / 64;
  const TErrorCorrectionLevel level(kLevelBitsL);

  // Lay out everything but the data with the layout's own steps; the format information of any
  // mask takes the same cells, so mask 0 marks them for the walk and is then replaced per mask.
  TByteMatrix matrix(side, side);
  TMatrixUtil util;
  util.ClearToEmpty(matrix);
  util.PlaceFixedPatterns(version, matrix);
  util.PlaceFormatInfo(level, 0, matrix);
  util.PlaceVersionInfo(version, matrix);

  TSymbolTemplate result;
  result.side = side;
  result.words = words;
  result.dataOrder = DataOrder(matrix);
  std::vector<std::uint64_t> rows(side * words, 0);
  std::vector<std::uint64_t> columns(side * words, 0);
  result.dataRows.assign(side * words, 0);
  result.dataColumns.assign(side * words, 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int value = matrix.Get(x, y);
      if (value == 1) {
        SetBit(rows, words, y, x);
        SetBit(columns, words, x, y);
      } else if (TMatrixUtil::IsFree(value)) {
        SetBit(result.dataRows, words, y, x);
        SetBit(result.dataColumns, words, x, y);
      }
    }
  }

  const auto formatCells = TMatrixUtil::FormatInfoCells(side);
  for (const TCell& cell : formatCells) {
    ClearBit(rows, words, cell.y, cell.x);
    ClearBit(columns, words, cell.x, cell.y);
  }
  for (int mask = 0; mask < kMaskPatternCount; ++mask) {
    TBitArray format;
    util.BuildFormatBits(level, mask, format);
    result.functionRows[mask] = rows;
    result.functionColumns[mask] = columns;
    for (int i = 0; i < kFormatInfoLength; ++i) {
      if (!format.Get(kFormatInfoLength - 1 - i)) continue;  // bit i from the least significant
      for (const TCell& cell : {formatCells[i], formatCells[kFormatInfoLength + i]}) {
        SetBit(result.functionRows[mask], words, cell.y, cell.x);
        SetBit(result.functionColumns[mask], words, cell.x, cell.y);
      }
    }
  }
  return result;
}

}  // namespace

const TSymbolTemplate& SymbolTemplate(int version) {
  static std::array<std::once_flag, kMaxVersion> built;
  static std::array<std::optional<TSymbolTemplate>, kMaxVersion> templates;
  std::call_once(built[version - 1],
                 [version] { templates[version - 1] = BuildTemplate(version); });
  return *templates[version - 1];
}

}  // namespace qr
