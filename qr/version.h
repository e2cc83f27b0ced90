#pragma once
// Capacity model of one QR Code version: its total codewords, its block structure at each level and
// its alignment pattern centres, built from the version table on each request.

#include <optional>
#include <vector>

#include "qr/error_correction_level.h"

namespace qr {

// One group of blocks of equal size.
class TECB {
 public:
  TECB(int count, int dataCodewords) : FCount(count), FDataCodewords(dataCodewords) {}
  int GetCount() const { return FCount; }
  int GetDataCodewords() const { return FDataCodewords; }

 private:
  int FCount;
  int FDataCodewords;
};

using TECBArray = std::vector<TECB>;

// Block structure of one version at one level: one or two groups, shorter blocks first.
class TECBlocks {
 public:
  TECBlocks(int ecCodewordsPerBlock, TECB group);
  TECBlocks(int ecCodewordsPerBlock, TECB group1, TECB group2);

  int GetECCodewordsPerBlock() const { return FECCodewordsPerBlock; }
  const TECBArray& GetECBlocks() const { return FECBlocks; }
  int GetNumBlocks() const;
  int GetTotalECCodewords() const { return FECCodewordsPerBlock * GetNumBlocks(); }

 private:
  int FECCodewordsPerBlock;
  TECBArray FECBlocks;
};

class TVersion {
 public:
  TVersion(int versionNumber, std::vector<int> alignmentPatternCenters, TECBlocks ecBlocksL,
           TECBlocks ecBlocksM, TECBlocks ecBlocksQ, TECBlocks ecBlocksH);

  // The version of that number from the table, or none outside 1..40.
  static std::optional<TVersion> GetVersionForNumber(int versionNum);
  // The smallest version whose data capacity at ecLevel holds numInputBits (rounded up to whole
  // codewords), or none when even version 40 is too small.
  static std::optional<TVersion> ChooseVersion(int numInputBits,
                                               const TErrorCorrectionLevel& ecLevel);

  int GetVersionNumber() const { return FVersionNumber; }
  const std::vector<int>& GetAlignmentPatternCenters() const { return FAlignmentPatternCenters; }
  int GetTotalCodewords() const { return FTotalCodewords; }
  int GetECCodewords() const { return FECCodewords; }
  const TECBlocks& GetECBlocksForLevel(const TErrorCorrectionLevel& ecLevel) const;
  int GetDimensionForVersion() const { return 17 + 4 * FVersionNumber; }

 private:
  int FVersionNumber;
  std::vector<int> FAlignmentPatternCenters;
  std::vector<TECBlocks> FECBlocks;  // L, M, Q, H
  int FTotalCodewords;
  int FECCodewords;  // per block, level L
};

}  // namespace qr
