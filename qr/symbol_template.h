#pragma once
// What every symbol of one version shares, worked out once per version and then kept for the life
// of the program: the function patterns with the format information of each mask, the cells that
// take data and the order in which the data bits fill them. Held as bit lines, once by rows and
// once by columns, ready for the word-parallel mask trials.

#include <array>
#include <cstdint>
#include <vector>

#include "qr/mask_util.h"
#include "qr/qr_code_symbol.h"

namespace qr {

// A data cell as the words and bits it takes in the row lines and in the column lines.
struct TDataCell {
  std::uint16_t RowWord;     // y * words + x / 64
  std::uint16_t ColumnWord;  // x * words + y / 64
  std::uint8_t RowBit;       // x % 64
  std::uint8_t ColumnBit;    // y % 64
};

struct TSymbolTemplate {
  int Side;   // modules per side
  int Words;  // 64-bit words per line
  // Dark function modules, format information of mask m included: row y of mask m starts at word
  // (m * side + y) * words, column x likewise in the column lines.
  std::vector<std::uint64_t> FunctionRows;
  std::vector<std::uint64_t> FunctionColumns;
  // The cells that take data (and remainder) bits, which masks invert.
  std::vector<std::uint64_t> DataRows;
  std::vector<std::uint64_t> DataColumns;
  // Data cells in the order the codeword bits fill them; cells past the last bit stay light.
  std::vector<TDataCell> DataOrder;
};

// The template of a version 1..40 at a level (whose bits the format information carries), built
// on first use; safe to call from several threads at once.
const TSymbolTemplate& SymbolTemplate(int version, TQRCodeLevel level);

}  // namespace qr
