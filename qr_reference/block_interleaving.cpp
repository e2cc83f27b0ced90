// Block steps of TEncoder: the division of the data codewords into Reed-Solomon blocks, each
// block's error-correction codewords, and the interleaved codeword order of the symbol.

#include <algorithm>
#include <vector>

#include "qr_reference/block_pair.h"
#include "qr_reference/encoder.h"
#include "qr_reference/generic_gf.h"
#include "qr_reference/reed_solomon_encoder.h"

namespace qr {

// Sizes one block by arithmetic alone, without the version table; blocks with low IDs are the
// shorter ones.
void TEncoder::BlockSizes(int numTotalBytes, int numDataBytes, int numRSBlocks, int blockID,
                          int& numDataBytesInBlock, int& numECBytesInBlock) {
  // Comes before the divisions, so a block count of zero leaves here for blockID 0. The output
  // arguments are then left as they were.
  if (blockID >= numRSBlocks) {
    FEncoderError = true;
    return;
  }
  // The longer blocks are counted from the total, not from the data: every block of a version and
  // level has the same number of error-correction codewords, so both agree.
  const int group2Blocks = numTotalBytes % numRSBlocks;
  // With 134 total and 62 data codewords in 4 blocks, 134 % 4 = 2 blocks are longer. The shorter
  // ones hold 33 - 15 = 18 error-correction codewords, the longer ones 34 - 16 = 18.
  const int group1Blocks = numRSBlocks - group2Blocks;
  const int group1Total = numTotalBytes / numRSBlocks;
  const int group2Total = group1Total + 1;
  const int group1Data = numDataBytes / numRSBlocks;
  const int group2Data = group1Data + 1;
  if (blockID < group1Blocks) {
    numDataBytesInBlock = group1Data;
    numECBytesInBlock = group1Total - group1Data;
  } else {
    numDataBytesInBlock = group2Data;
    numECBytesInBlock = group2Total - group2Data;
  }
}

TByteArray TEncoder::ComputeECBytes(const TByteArray& dataBytes, int numECBytes) {
  const std::size_t numDataBytes = dataBytes.size();
  // The encoder works in place: data in front, and room for numECBytes results behind it, which
  // are then copied out of the tail.
  std::vector<int> toEncode(numDataBytes + numECBytes, 0);
  std::copy(dataBytes.begin(), dataBytes.end(), toEncode.begin());
  const TGenericGF field = TGenericGF::CreateQRCodeField256();
  TReedSolomonEncoder encoder(field);
  encoder.Encode(toEncode, numECBytes);
  TByteArray ecBytes(numECBytes);
  for (int i = 0; i < numECBytes; ++i) {
    ecBytes[i] = static_cast<std::uint8_t>(toEncode[numDataBytes + i] & 0xFF);
  }
  return ecBytes;
}

void TEncoder::InterleaveBlocks(const TBitArray& bits, int numTotalBytes, int numDataBytes,
                                int numRSBlocks, TBitArray& result) {
  // The data must already be closed and padded to its full length, because the block offsets below
  // rely on it.
  if (bits.GetSizeInBytes() != numDataBytes) {
    FEncoderError = true;
    return;
  }
  std::vector<TBlockPair> blocks;
  blocks.reserve(numRSBlocks);
  int dataOffset = 0;
  std::size_t maxData = 0;
  std::size_t maxEC = 0;
  for (int blockID = 0; blockID < numRSBlocks; ++blockID) {
    int numDataInBlock = 0;
    int numECInBlock = 0;
    BlockSizes(numTotalBytes, numDataBytes, numRSBlocks, blockID, numDataInBlock, numECInBlock);
    TByteArray dataBytes(numDataInBlock);
    // ToBytes takes its start in bits, while dataOffset counts codewords.
    bits.ToBytes(8 * dataOffset, dataBytes, 0, numDataInBlock);
    TByteArray ecBytes = ComputeECBytes(dataBytes, numECInBlock);
    maxData = std::max(maxData, dataBytes.size());
    maxEC = std::max(maxEC, ecBytes.size());
    blocks.emplace_back(std::move(dataBytes), std::move(ecBytes));
    dataOffset += numDataInBlock;
  }
  // The block sizes must use up the data exactly before anything is written to result.
  if (dataOffset != numDataBytes) {
    FEncoderError = true;
    return;
  }
  // Takes codeword i of each block in turn. Shorter blocks drop out in the last round: sizes 2 and
  // 3 give a0 b0 a1 b1 b2.
  for (std::size_t i = 0; i < maxData; ++i) {
    for (const TBlockPair& block : blocks) {
      if (i < block.GetDataBytes().size()) result.AppendBits(block.GetDataBytes()[i], 8);
    }
  }
  // Error-correction codewords follow only after all the data, interleaved the same way.
  for (std::size_t i = 0; i < maxEC; ++i) {
    for (const TBlockPair& block : blocks) {
      if (i < block.GetErrorCorrectionBytes().size()) {
        result.AppendBits(block.GetErrorCorrectionBytes()[i], 8);
      }
    }
  }
  if (result.GetSizeInBytes() != numTotalBytes) FEncoderError = true;
}

}  // namespace qr
