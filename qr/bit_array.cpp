#include "qr/bit_array.h"

namespace qr {

TBitArray::TBitArray() : FBits(1, 0u) {}

void TBitArray::ReserveBits(int n) {
  // The word count is exactly what the bits need, so arrays built by the same appends stay
  // comparable word for word (XorOperation relies on it).
  const std::size_t words = static_cast<std::size_t>((n + 31) / 32);
  if (words > FBits.size()) FBits.resize(words, 0u);
}

void TBitArray::AppendBit(bool bit) {
  ReserveBits(FSize + 1);
  if (bit) FBits[FSize / 32] |= 1u << (FSize % 32);
  ++FSize;
}

void TBitArray::AppendBits(std::uint32_t value, int numBits) {
  if (numBits <= 0) return;
  ReserveBits(FSize + numBits);
  for (int i = numBits - 1; i >= 0; --i, ++FSize) {
    if ((value >> i) & 1u) FBits[FSize / 32] |= 1u << (FSize % 32);
  }
}

void TBitArray::AppendBitArray(const TBitArray& other) {
  ReserveBits(FSize + other.FSize);
  for (int i = 0; i < other.FSize; ++i) AppendBit(other.Get(i));
}

void TBitArray::ToBytes(int bitOffset, TByteArray& source, int offset, int numBytes) const {
  for (int k = 0; k < numBytes; ++k) {
    std::uint8_t byte = 0;
    for (int j = 0; j < 8; ++j) {
      byte = static_cast<std::uint8_t>((byte << 1) | (Get(bitOffset + 8 * k + j) ? 1 : 0));
    }
    source[offset + k] = byte;
  }
}

void TBitArray::XorOperation(const TBitArray& other) {
  if (FBits.size() != other.FBits.size()) return;
  for (std::size_t i = 0; i < FBits.size(); ++i) FBits[i] ^= other.FBits[i];
}

}  // namespace qr
