#pragma once
// Growable bit sequence in which the encoder assembles everything it writes. Bits are appended at
// the end (most significant bit of a value first), read back by position or read out as bytes.

#include <cstdint>
#include <vector>

namespace qr {

using TByteArray = std::vector<std::uint8_t>;

class TBitArray {
 public:
  TBitArray();

  int GetSize() const { return FSize; }
  int GetSizeInBytes() const { return (FSize + 7) / 8; }
  // No range check: callers only ask for positions below GetSize().
  bool Get(int i) const { return (FBits[i / 32] >> (i % 32)) & 1u; }

  void AppendBit(bool bit);
  // Appends the low numBits bits of value, most significant first; numBits <= 0 appends nothing.
  void AppendBits(std::uint32_t value, int numBits);
  void AppendBitArray(const TBitArray& other);
  // Writes numBytes bytes, built from the bits from bitOffset on (first bit most significant), into
  // source[offset..]; source must already hold offset + numBytes entries.
  void ToBytes(int bitOffset, TByteArray& source, int offset, int numBytes) const;
  // Exclusive or of other into this array; a silent no-op when the word counts differ.
  void XorOperation(const TBitArray& other);

 private:
  void ReserveBits(int n);

  // Bit i lives in word i / 32 at position i % 32 (position 0 least significant). Words only ever
  // get bits set, so every stored bit at or beyond FSize is 0.
  std::vector<std::uint32_t> FBits;
  int FSize = 0;
};

}  // namespace qr
