/*
 * Turns rows of the constant version table into version objects and searches them by capacity. A
 * lookup drops the table's filler entries and builds the block structure of the four levels, from
 * which the constructor derives the total codewords. Choosing a version repeats that lookup in
 * ascending order until the data codewords suffice.
 */
#include "qr/version.h"

#include <utility>

#include "qr/version_table.h"

namespace qr {
namespace {

// A zero count in the second slot means that all blocks have equal size, so no empty group is
// stored.
TECBlocks BlocksFromRow(const TLevelBlocksRow& row) {
  const TECB group1(row.Groups[0].Count, row.Groups[0].DataCodewords);
  if (row.Groups[1].Count == 0) return TECBlocks(row.EcCodewordsPerBlock, group1);
  return TECBlocks(row.EcCodewordsPerBlock, group1,
                   TECB(row.Groups[1].Count, row.Groups[1].DataCodewords));
}

int DataCapacity(const TVersion& version, const TErrorCorrectionLevel& level) {
  return version.GetTotalCodewords() - version.GetECBlocksForLevel(level).GetTotalECCodewords();
}

}  // namespace

TECBlocks::TECBlocks(int ecCodewordsPerBlock, TECB group)
    : FECCodewordsPerBlock(ecCodewordsPerBlock), FECBlocks{group} {}

TECBlocks::TECBlocks(int ecCodewordsPerBlock, TECB group1, TECB group2)
    : FECCodewordsPerBlock(ecCodewordsPerBlock), FECBlocks{group1, group2} {}

int TECBlocks::GetNumBlocks() const {
  int total = 0;
  for (const TECB& group : FECBlocks) total += group.GetCount();
  return total;
}

// FECCodewords is initialised from FECBlocks[0], which works only because FECBlocks is declared
// earlier in the class.
TVersion::TVersion(int versionNumber, std::vector<int> alignmentPatternCenters, TECBlocks ecBlocksL,
                   TECBlocks ecBlocksM, TECBlocks ecBlocksQ, TECBlocks ecBlocksH)
    : FVersionNumber(versionNumber),
      FAlignmentPatternCenters(std::move(alignmentPatternCenters)),
      FECBlocks{std::move(ecBlocksL), std::move(ecBlocksM), std::move(ecBlocksQ),
                std::move(ecBlocksH)},
      FTotalCodewords(0),
      FECCodewords(FECBlocks[0].GetECCodewordsPerBlock()) {
  // Level L alone gives the total, since a version's levels split the same number of codewords
  // differently. Version 1 has one L block of 19 data and 7 error-correction codewords: 26.
  for (const TECB& group : FECBlocks[0].GetECBlocks()) {
    FTotalCodewords += group.GetCount() * (group.GetDataCodewords() + FECCodewords);
  }
}

std::optional<TVersion> TVersion::GetVersionForNumber(int versionNum) {
  if (versionNum < kMinVersion || versionNum > kMaxVersion) return std::nullopt;
  const TVersionRow& row = kVersionTable[versionNum - 1];
  std::vector<int> centres;
  for (int centre : kAlignmentCentreTable[versionNum - 1]) {
    // Negative entries pad the shorter rows of the table.
    if (centre >= 0) centres.push_back(centre);
  }
  return TVersion(versionNum, std::move(centres), BlocksFromRow(row.Levels[0]),
                  BlocksFromRow(row.Levels[1]), BlocksFromRow(row.Levels[2]),
                  BlocksFromRow(row.Levels[3]));
}

std::optional<TVersion> TVersion::ChooseVersion(int numInputBits,
                                                const TErrorCorrectionLevel& ecLevel) {
  // A partly filled codeword takes a whole one: 153 bits need 20.
  const int needed = (numInputBits + 7) / 8;
  for (int versionNum = kMinVersion; versionNum <= kMaxVersion; ++versionNum) {
    std::optional<TVersion> version = GetVersionForNumber(versionNum);
    if (needed <= DataCapacity(*version, ecLevel)) return version;
  }
  return std::nullopt;
}

const TECBlocks& TVersion::GetECBlocksForLevel(const TErrorCorrectionLevel& ecLevel) const {
  // The ordinal must follow the L, M, Q, H order in which the constructor stored the blocks.
  return FECBlocks[ecLevel.Ordinal()];
}

}  // namespace qr
