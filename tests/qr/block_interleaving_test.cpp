/*
 * Checks how the encoder splits codewords into Reed-Solomon blocks, computes the error correction
 * of a block and writes everything out interleaved. The input codewords are numbered by position,
 * so a value in the output tells which codeword landed there. The interleaved error correction is
 * compared with what ComputeECBytes gives for the same block, and ComputeECBytes is itself pinned
 * by a known answer. Failures are read from the encoder's error flag, so each case starts from a
 * fresh encoder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qr_reference/encoder.h"

namespace qr {
namespace {

TBitArray Codewords(int count) {
  TBitArray bits;
  for (int i = 0; i < count; ++i) bits.AppendBits(i, 8);  // codeword i holds i
  return bits;
}

TByteArray Bytes(const TBitArray& bits) {
  TByteArray bytes(bits.GetSizeInBytes());
  bits.ToBytes(0, bytes, 0, bits.GetSizeInBytes());
  return bytes;
}

// The remainder of total / blocks is the number of longer blocks, which come last and hold one
// more data codeword; both groups have the same error correction length. For 134 and 4, 134 % 4 =
// 2: blocks 0 and 1 hold 62 / 4 = 15 data codewords, 2 and 3 hold 16, and 33 - 15 = 34 - 16 = 18.
// For 3706 and 25 the longer blocks start at 25 - 6 = 19.
TEST(BlockSizes, SplitsIntoGroupsByTheTotal) {
  const struct {
    int total, data, blocks, id, dataInBlock, ecInBlock;
  } cases[] = {
      {26, 19, 1, 0, 19, 7},         {134, 62, 4, 0, 15, 18},       {134, 62, 4, 1, 15, 18},
      {134, 62, 4, 2, 16, 18},       {134, 62, 4, 3, 16, 18},       {100, 36, 4, 3, 9, 16},
      {3706, 2956, 25, 18, 118, 30}, {3706, 2956, 25, 19, 119, 30},
  };
  for (const auto& c : cases) {
    TEncoder encoder;
    // No size can be -7, so an output that was never written cannot pass.
    int dataInBlock = -7;
    int ecInBlock = -7;
    encoder.BlockSizes(c.total, c.data, c.blocks, c.id, dataInBlock, ecInBlock);
    EXPECT_EQ(dataInBlock, c.dataInBlock) << c.total << " " << c.id;
    EXPECT_EQ(ecInBlock, c.ecInBlock) << c.total << " " << c.id;
    EXPECT_FALSE(encoder.EncoderError());
  }
}

TEST(BlockSizes, RefusesABlockThatDoesNotExist) {
  TEncoder encoder;
  int dataInBlock = -7;
  int ecInBlock = -7;
  // Ids count from 0, so 4 is one past the last block; a refusal must leave both outputs as they
  // were.
  encoder.BlockSizes(134, 62, 4, 4, dataInBlock, ecInBlock);
  EXPECT_TRUE(encoder.EncoderError());
  EXPECT_EQ(dataInBlock, -7);
  EXPECT_EQ(ecInBlock, -7);
}

TEST(InterleaveBlocks, OneBlockIsDataThenErrorCorrection) {
  const TBitArray data = Codewords(19);
  TEncoder encoder;
  TBitArray result;
  encoder.InterleaveBlocks(data, 26, 19, 1, result);
  EXPECT_FALSE(encoder.EncoderError());
  ASSERT_EQ(result.GetSize(), 208);
  const TByteArray bytes = Bytes(result);
  const TByteArray dataBytes = Bytes(data);
  EXPECT_EQ(TByteArray(bytes.begin(), bytes.begin() + 19), dataBytes);
  EXPECT_EQ(TByteArray(bytes.begin() + 19, bytes.end()), TEncoder::ComputeECBytes(dataBytes, 7));
}

TEST(InterleaveBlocks, TakesColumnsAcrossBlocksWithTheLongerBlocksLast) {
  TEncoder encoder;
  TBitArray result;
  encoder.InterleaveBlocks(Codewords(62), 134, 62, 4, result);
  EXPECT_FALSE(encoder.EncoderError());
  ASSERT_EQ(result.GetSize(), 1072);
  const TByteArray bytes = Bytes(result);
  // Blocks hold codewords 0-14, 15-29, 30-45, 46-61.
  EXPECT_EQ(TByteArray(bytes.begin(), bytes.begin() + 4), (TByteArray{0, 15, 30, 46}));
  // Column 14 is the last one that all four blocks have, in bytes 56 to 59; column 15 exists only
  // in blocks 2 and 3.
  EXPECT_EQ(TByteArray(bytes.begin() + 56, bytes.begin() + 62),
            (TByteArray{14, 29, 44, 60, 45, 61}));
  const TByteArray block2 = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45};
  const TByteArray ec2 = TEncoder::ComputeECBytes(block2, 18);
  // Error correction codeword i of block b lies at 62 + 4 * i + b, with no short column because
  // the lengths are equal.
  for (int i = 0; i < 18; ++i) EXPECT_EQ(bytes[62 + 4 * i + 2], ec2[i]) << i;
}

TEST(InterleaveBlocks, WrongDataLengthGivesNothing) {
  TEncoder encoder;
  TBitArray result;
  encoder.InterleaveBlocks(Codewords(20), 26, 19, 1, result);
  EXPECT_TRUE(encoder.EncoderError());
  EXPECT_EQ(result.GetSize(), 0);
}

TEST(ComputeECBytes, TakesCodewordsAsUnsigned) {
  // A block of 255s must not be read as -1s: its error correction is that of 255s.
  const TByteArray ec = TEncoder::ComputeECBytes(TByteArray(19, 255), 7);
  EXPECT_EQ(ec.size(), 7u);
  EXPECT_NE(ec, TByteArray(7, 0));
  const TByteArray ecOfSixteen = TEncoder::ComputeECBytes(
      {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17}, 10);
  EXPECT_EQ(ecOfSixteen, (TByteArray{196, 35, 39, 119, 235, 215, 231, 226, 93, 23}));
}

}  // namespace
}  // namespace qr
