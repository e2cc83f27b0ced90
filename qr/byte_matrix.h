#pragma once
// Square grid of modules in which a symbol is laid out: 0 light, 1 dark, 255 empty (read back as
// -1). Cells are addressed as (X = column, Y = row); nothing is range-checked.

#include <cstdint>
#include <string>
#include <vector>

#include "qr/bit_array.h"

namespace qr {

using T2DByteArray = std::vector<TByteArray>;

inline constexpr std::uint8_t kEmptyCell = 255;

class TByteMatrix {
 public:
  // Every cell light.
  TByteMatrix(int width, int height);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // -1 for an empty cell, else the cell's value.
  int Get(int x, int y) const { return FBytes[y][x] == kEmptyCell ? -1 : FBytes[y][x]; }
  void SetBoolean(int x, int y, bool value) { FBytes[y][x] = value ? 1 : 0; }
  // Stores the low 8 bits: -1 empties the cell.
  void SetInteger(int x, int y, int value) { FBytes[y][x] = static_cast<std::uint8_t>(value); }
  // The rows, row index first.
  const T2DByteArray& GetArray() const { return FBytes; }
  void Clear(std::uint8_t value);
  void Assign(const TByteMatrix& source) { *this = source; }
  // One capital letter per row, top row first: the row's byte sum modulo 26.
  std::string Hash() const;

 private:
  T2DByteArray FBytes;
  int FWidth;
  int FHeight;
};

}  // namespace qr
