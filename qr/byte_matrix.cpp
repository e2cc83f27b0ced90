/*
 * Holds the grid as one byte vector per row, and sums those rows for its text form.
 */
#include "qr/byte_matrix.h"

#include <numeric>

namespace qr {

TByteMatrix::TByteMatrix(int width, int height)
    : FBytes(height, TByteArray(width, 0)), FWidth(width), FHeight(height) {}

void TByteMatrix::Clear(std::uint8_t value) {
  for (TByteArray& row : FBytes) row.assign(row.size(), value);
}

std::string TByteMatrix::Hash() const {
  constexpr int kLetters = 26;
  std::string hash;
  for (const TByteArray& row : FBytes) {
    const int sum = std::accumulate(row.begin(), row.end(), 0);
    // 21 dark cells give V; 26 wrap round to A, as none do.
    hash.push_back(static_cast<char>('A' + sum % kLetters));
  }
  return hash;
}

}  // namespace qr
