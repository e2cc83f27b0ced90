// The production path from text to grid. It computes exactly what the step-by-step TEncoder
// computes, by faster means: data codewords written a byte at a time, table-driven Reed-Solomon,
// function patterns and the data-cell order laid once per version, and mask trials scored
// word-parallel on bit lines.

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <climits>
#include <optional>
#include <span>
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

// Data codewords of every block in turn, then error-correction codewords of every block in turn,
// the extra data codeword of each longer block after the last one of the shorter blocks.
TByteArray InterleavedCodewords(int version, TQRCodeLevel ordinal, const TByteArray& data) {
  const TVersionRow& row = kVersionTable[version - 1];
  const TLevelBlocksRow& level = row.Levels[ordinal];
  const int ecCount = level.EcCodewordsPerBlock;
  const int shortBlocks = level.Groups[0].Count;
  const int blockCount = shortBlocks + level.Groups[1].Count;
  const int shortData = level.Groups[0].DataCodewords;

  std::vector<std::uint8_t> ec(blockCount * ecCount);
  TByteArray result(row.TotalCodewords);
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
void PlaceCodewords(const TSymbolTemplate& layout, const TByteArray& codewords, std::uint64_t* rows,
                    std::uint64_t* columns) {
  // Codewords fill 8 * total codewords cells; the remainder cells after them stay light.
  assert(8 * codewords.size() <= layout.DataOrder.size());
  const TDataCell* cell = layout.DataOrder.data();
  for (std::uint8_t byte : codewords) {
    for (unsigned bits = byte; bits != 0; bits &= bits - 1) {
      const TDataCell& target = cell[7 - std::countr_zero(bits)];
      rows[target.RowWord] |= std::uint64_t{1} << target.RowBit;
      columns[target.ColumnWord] |= std::uint64_t{1} << target.ColumnBit;
    }
    cell += 8;
  }
}

// The symbol with mask m: function modules, plus data bits inverted where the mask says so.
void ApplyMask(const std::uint64_t* function, const std::uint64_t* data,
               const std::uint64_t* dataCells,
               const std::array<std::array<std::uint64_t, kMaxLineWords>, kMaskPeriod>& pattern,
               int side, int words, std::uint64_t* out) {
  for (int line = 0, phase = 0; line < side;
       ++line, phase = phase + 1 == kMaskPeriod ? 0 : phase + 1) {
    const auto& maskLine = pattern[phase];
    for (int w = 0; w < words; ++w) {
      const int i = line * words + w;
      out[i] = function[i] | (data[i] ^ (maskLine[w] & dataCells[i]));
    }
  }
}

}  // namespace

T2DBooleanArray EncodeToGrid(const std::u16string& text, TQRCodeEncoding encoding,
                             const TSymbolOptions& options) {
  const std::optional<TDataCodewords> data = BuildDataCodewords(text, encoding, options);
  if (!data) return {};
  const TQRCodeLevel level = data->Level;
  const TSymbolTemplate& layout = SymbolTemplate(data->Version, level);
  const int side = layout.Side;
  const int words = layout.Words;

  // One buffer for the unmasked data bits, the trial under way and the best trial so far, each as
  // rows and as columns.
  const std::size_t boardWords = static_cast<std::size_t>(side) * words;
  std::vector<std::uint64_t> boards(5 * boardWords, 0);
  std::uint64_t* const dataRows = boards.data();
  std::uint64_t* const dataColumns = dataRows + boardWords;
  std::uint64_t* const rows = dataColumns + boardWords;
  std::uint64_t* const columns = rows + boardWords;
  std::uint64_t* const bestColumns = columns + boardWords;
  PlaceCodewords(layout, InterleavedCodewords(data->Version, level, data->Codewords), dataRows,
                 dataColumns);

  int lowest = INT_MAX;
  for (int mask = 0; mask < kMaskPatternCount; ++mask) {
    const std::size_t offset = mask * boardWords;
    ApplyMask(layout.FunctionRows.data() + offset, dataRows, layout.DataRows.data(),
              kMaskRowLines[mask], side, words, rows);
    ApplyMask(layout.FunctionColumns.data() + offset, dataColumns, layout.DataColumns.data(),
              kMaskColumnLines[mask], side, words, columns);
    const int penalty = BoardPenalty(rows, columns, side, words, lowest);
    if (penalty < lowest) {  // the first mask of lowest penalty wins
      lowest = penalty;
      std::copy(columns, columns + boardWords, bestColumns);
    }
  }

  T2DBooleanArray grid(side, std::vector<bool>(side, false));
  for (int x = 0; x < side; ++x) {
    std::vector<bool>& column = grid[x];
    for (int w = 0; w < words; ++w) {
      for (std::uint64_t dark = bestColumns[x * words + w]; dark != 0; dark &= dark - 1) {
        column[64 * w + std::countr_zero(dark)] = true;
      }
    }
  }
  return grid;
}

}  // namespace qr
