// The production path from text to grid. It computes exactly what the step-by-step TEncoder
// computes, by faster means: data codewords written a byte at a time, table-driven Reed-Solomon,
// function patterns and the data-cell order laid once per version, and mask trials scored
// word-parallel on bit lines.

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "qr/board_penalty.h"
#include "qr/data_codewords.h"
#include "qr/mask_lines.h"
#include "qr/qr_code_symbol.h"
#include "qr/reed_solomon_remainder.h"
#include "qr/symbol_template.h"
#include "qr/version_table.h"

namespace qr {
namespace {

constexpr int kLevelLOrdinal = 0;

// Data codewords of every block in turn, then error-correction codewords of every block in turn,
// the extra data codeword of each longer block after the last one of the shorter blocks.
TByteArray InterleavedCodewords(int version, const TByteArray& data) {
  const TVersionRow& row = kVersionTable[version - 1];
  const TLevelBlocksRow& level = row.levels[kLevelLOrdinal];
  const int ecCount = level.ecCodewordsPerBlock;
  const int shortBlocks = level.groups[0].count;
  const int blockCount = shortBlocks + level.groups[1].count;
  const int shortData = level.groups[0].dataCodewords;

  std::vector<std::uint8_t> ec(blockCount * ecCount);
  TByteArray result(row.totalCodewords);
  int offset = 0;
  for (int block = 0; block < blockCount; ++block) {
    const int dataCount = block < shortBlocks ? shortData : shortData + 1;
    const std::span<const std::uint8_t> blockData(data.data() + offset, dataCount);
    ReedSolomonRemainder(blockData, std::span<std::uint8_t>(ec.data() + block * ecCount, ecCount));
    for (int i = 0; i < dataCount; ++i) {
      // Codeword i of block b sits at i * blockCount + b, except a longer block's last one.
      const int position =
          i < shortData ? i * blockCount + block : shortData * blockCount + (block - shortBlocks);
      result[position] = blockData[i];
    }
    offset += dataCount;
  }
  const int dataTotal = offset;
  for (int i = 0; i < ecCount; ++i) {
    for (int block = 0; block < blockCount; ++block) {
      result[dataTotal + i * blockCount + block] = ec[block * ecCount + i];
    }
  }
  return result;
}

// The codeword bits in their data cells, unmasked, as row lines and column lines.
void PlaceCodewords(const TSymbolTemplate& layout, const TByteArray& codewords,
                    std::vector<std::uint64_t>& rows, std::vector<std::uint64_t>& columns) {
  const int words = layout.words;
  const std::size_t bits = std::min(8 * codewords.size(), layout.dataOrder.size());
  for (std::size_t k = 0; k < bits; k += 8) {
    const std::uint8_t byte = codewords[k / 8];
    if (byte == 0) continue;
    for (std::size_t j = 0; j < 8 && k + j < bits; ++j) {
      if (!((byte >> (7 - j)) & 1)) continue;
      const TDataCell cell = layout.dataOrder[k + j];
      rows[cell.y * words + cell.x / 64] |= std::uint64_t{1} << (cell.x % 64);
      columns[cell.x * words + cell.y / 64] |= std::uint64_t{1} << (cell.y % 64);
    }
  }
}

// The symbol with mask m: function modules, plus data bits inverted where the mask says so.
void ApplyMask(const std::vector<std::uint64_t>& function, const std::vector<std::uint64_t>& data,
               const std::vector<std::uint64_t>& dataCells,
               const std::array<std::array<std::uint64_t, kMaxLineWords>, kMaskPeriod>& pattern,
               int side, int words, std::vector<std::uint64_t>& out) {
  for (int line = 0; line < side; ++line) {
    const auto& maskLine = pattern[line % kMaskPeriod];
    for (int w = 0; w < words; ++w) {
      const int i = line * words + w;
      out[i] = function[i] | (data[i] ^ (maskLine[w] & dataCells[i]));
    }
  }
}

}  // namespace

T2DBooleanArray EncodeToGrid(const std::u16string& text, TQRCodeEncoding encoding) {
  const std::optional<TDataCodewords> data = BuildDataCodewords(text, encoding);
  if (!data) return {};
  const TSymbolTemplate& layout = SymbolTemplate(data->version);
  const int side = layout.side;
  const int words = layout.words;

  std::vector<std::uint64_t> dataRows(side * words, 0);
  std::vector<std::uint64_t> dataColumns(side * words, 0);
  PlaceCodewords(layout, InterleavedCodewords(data->version, data->codewords), dataRows,
                 dataColumns);

  std::vector<std::uint64_t> rows(side * words);
  std::vector<std::uint64_t> columns(side * words);
  std::vector<std::uint64_t> bestColumns;
  int lowest = INT_MAX;
  for (int mask = 0; mask < kMaskPatternCount; ++mask) {
    ApplyMask(layout.functionRows[mask], dataRows, layout.dataRows, kMaskRowLines[mask], side,
              words, rows);
    ApplyMask(layout.functionColumns[mask], dataColumns, layout.dataColumns, kMaskColumnLines[mask],
              side, words, columns);
    const int penalty = BoardPenalty(rows.data(), columns.data(), side, words);
    if (penalty < lowest) {  // the first mask of lowest penalty wins
      lowest = penalty;
      bestColumns = columns;
    }
  }

  T2DBooleanArray grid(side, std::vector<bool>(side));
  for (int x = 0; x < side; ++x) {
    std::vector<bool>& column = grid[x];
    for (int y = 0; y < side; ++y) {
      column[y] = (bestColumns[x * words + y / 64] >> (y % 64)) & 1;
    }
  }
  return grid;
}

}  // namespace qr
