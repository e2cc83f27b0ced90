/*
 * Checks a growing array of bits that is filled from the most significant bit down and read back
 * bit by bit or as bytes. Most tests append values and compare the packed form, which the Bytes
 * helper obtains, where a last incomplete byte is filled with zeros. The XOR tests show that two
 * arrays combine only when they occupy the same number of words.
 */
#include "qr/bit_array.h"

#include <gtest/gtest.h>

namespace qr {
namespace {

TByteArray Bytes(const TBitArray& bits) {
  TByteArray bytes(bits.GetSizeInBytes());
  bits.ToBytes(0, bytes, 0, bits.GetSizeInBytes());
  return bytes;
}

TEST(BitArray, NewArrayIsEmpty) {
  const TBitArray bits;
  EXPECT_EQ(bits.GetSize(), 0);
  EXPECT_EQ(bits.GetSizeInBytes(), 0);
  // Reading past the end of an empty array gives false rather than an error.
  EXPECT_FALSE(bits.Get(0));
}

TEST(BitArray, AppendsMostSignificantBitFirst) {
  TBitArray bits;
  bits.AppendBits(5, 3);
  bits.AppendBits(1, 1);
  EXPECT_EQ(bits.GetSize(), 4);
  EXPECT_EQ(bits.GetSizeInBytes(), 1);
  EXPECT_TRUE(bits.Get(0));
  EXPECT_FALSE(bits.Get(1));
  EXPECT_TRUE(bits.Get(2));
  EXPECT_TRUE(bits.Get(3));
  // 101 followed by 1 is 1011, and four zero bits complete the byte to 0xB0.
  EXPECT_EQ(Bytes(bits), TByteArray{0xB0});

  TBitArray pad;
  pad.AppendBits(236, 8);
  EXPECT_EQ(Bytes(pad), TByteArray{0xEC});
  EXPECT_TRUE(pad.Get(0));
  EXPECT_FALSE(pad.Get(3));
}

TEST(BitArray, IgnoresValueBitsAboveTheWidthAndZeroWidths) {
  TBitArray bits;
  // Only the low four bits, 0101, are kept; they land in the upper half of the byte. The zero and
  // negative widths after it add nothing.
  bits.AppendBits(0xFFFFFF05u, 4);
  bits.AppendBits(7, 0);
  bits.AppendBits(7, -3);
  EXPECT_EQ(bits.GetSize(), 4);
  EXPECT_EQ(Bytes(bits), TByteArray{0x50});
}

TEST(BitArray, GrowsPastOneWord) {
  TBitArray bits;
  for (int i = 0; i < 33; ++i) bits.AppendBit(i % 2 == 0);
  EXPECT_EQ(bits.GetSize(), 33);
  EXPECT_EQ(bits.GetSizeInBytes(), 5);
  EXPECT_TRUE(bits.Get(30));
  EXPECT_FALSE(bits.Get(31));
  // Bit 32 is the first one beyond 32 bits, so it shows that the array grew without losing its
  // order; 33 bits round up to 5 bytes.
  EXPECT_TRUE(bits.Get(32));
}

TEST(BitArray, AppendBitArrayKeepsOrder) {
  TBitArray head;
  head.AppendBits(0b101, 3);
  TBitArray tail;
  tail.AppendBits(0xABCDE, 20);
  head.AppendBitArray(tail);
  EXPECT_EQ(head.GetSize(), 23);
  // The tail starts at bit 3 and so crosses every byte border: 101 joined to 1010 1011 1100 1101
  // 1110 regroups as 10110101 01111001 1011110, and one zero fills the end.
  EXPECT_EQ(Bytes(head), (TByteArray{0xB5, 0x79, 0xBC}));
}

TEST(BitArray, ToBytesWritesOnlyTheAskedBytes) {
  TBitArray bits;
  bits.AppendBits(0x12, 8);
  bits.AppendBits(0x34, 8);
  TByteArray buffer(4, 0xAA);
  // Starts at bit 8, the second byte, and puts one byte at index 2. The 0xAA filling shows that
  // its neighbours are untouched.
  bits.ToBytes(8, buffer, 2, 1);
  EXPECT_EQ(buffer, (TByteArray{0xAA, 0xAA, 0x34, 0xAA}));
}

TEST(BitArray, XorOfEqualWordCountsKeepsTheSize) {
  TBitArray a;
  a.AppendBits(0b101010101010101, 15);
  TBitArray b;
  b.AppendBits(0b110011001100110, 15);
  // The result is 011001100110011: its leading zero still counts, so the size stays 15.
  a.XorOperation(b);
  EXPECT_EQ(a.GetSize(), 15);
  TBitArray expected;
  expected.AppendBits(0b101010101010101 ^ 0b110011001100110, 15);
  EXPECT_EQ(Bytes(a), Bytes(expected));
}

TEST(BitArray, XorOfDifferentWordCountsDoesNothing) {
  TBitArray a;
  a.AppendBits(0x7FFF, 15);
  TBitArray longer;
  longer.AppendBits(0xFFFF, 16);
  longer.AppendBits(0xFFFF, 16);
  longer.AppendBits(1, 1);
  // 15 bits take one word and 33 take two, so the call leaves the array unchanged: fifteen ones
  // and a zero fill, 0xFF 0xFE.
  a.XorOperation(longer);
  EXPECT_EQ(Bytes(a), (TByteArray{0xFF, 0xFE}));
}

}  // namespace
}  // namespace qr
