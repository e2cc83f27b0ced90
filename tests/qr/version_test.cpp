/*
 * Checks the QR version table and the bit padding built on it against published figures. Sample
 * rows are compared field by field, then a sweep over the 40 versions and four levels tests
 * capacity and block sums, so a slip in an unsampled row still shows. The version choice is tested
 * at the edges of capacity, counted in bits at level L. Last come the terminator, alignment and
 * pad codewords that fill a symbol to its data capacity. The tests share only constants and can
 * run in any order.
 */
#include "qr/version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qr/data_codewords.h"
#include "qr_reference/encoder.h"
#include "sample_texts.h"

namespace qr {
namespace {

const TErrorCorrectionLevel kL(kLevelBitsL);

// What one level of a version splits into. The error-correction count holds for both groups:
// version 7 at Q has 2 blocks of 14 and 4 of 15 data codewords, 88 in all, each block with 18 more
// for correction.
struct LevelRow {
  int levelBits;
  int ecPerBlock;
  std::vector<std::pair<int, int>> groups;  // count x data codewords
};

// The total counts data and error correction together, so it is the same for each level. The
// centres are empty for version 1, which has no alignment patterns. Levels may be given in part,
// as for version 32, and only those listed are compared.
struct VersionRow {
  int version;
  std::vector<LevelRow> levels;
  int total;
  std::vector<int> centres;
};

// Rows of the error-correction characteristics and alignment tables of ISO/IEC 18004.
const std::vector<VersionRow> kStandardRows = {
    {1,
     {{kLevelBitsL, 7, {{1, 19}}},
      {kLevelBitsM, 10, {{1, 16}}},
      {kLevelBitsQ, 13, {{1, 13}}},
      {kLevelBitsH, 17, {{1, 9}}}},
     26,
     {}},
    {7,
     {{kLevelBitsL, 20, {{2, 78}}},
      {kLevelBitsM, 18, {{4, 31}}},
      {kLevelBitsQ, 18, {{2, 14}, {4, 15}}},
      {kLevelBitsH, 26, {{4, 13}, {1, 14}}}},
     196,
     {6, 22, 38}},
    {10,
     {{kLevelBitsL, 18, {{2, 68}, {2, 69}}},
      {kLevelBitsM, 26, {{4, 43}, {1, 44}}},
      {kLevelBitsQ, 24, {{6, 19}, {2, 20}}},
      {kLevelBitsH, 28, {{6, 15}, {2, 16}}}},
     346,
     {6, 28, 50}},
    {27,
     {{kLevelBitsL, 30, {{8, 122}, {4, 123}}},
      {kLevelBitsM, 28, {{22, 45}, {3, 46}}},
      {kLevelBitsQ, 30, {{8, 23}, {26, 24}}},
      {kLevelBitsH, 30, {{12, 15}, {28, 16}}}},
     1828,
     {6, 34, 62, 90, 118}},
    {32, {{kLevelBitsL, 30, {{17, 115}}}}, 2465, {6, 34, 60, 86, 112, 138}},
    {40,
     {{kLevelBitsL, 30, {{19, 118}, {6, 119}}},
      {kLevelBitsM, 28, {{18, 47}, {31, 48}}},
      {kLevelBitsQ, 30, {{34, 24}, {34, 25}}},
      {kLevelBitsH, 30, {{20, 15}, {61, 16}}}},
     3706,
     {6, 30, 58, 86, 114, 142, 170}},
};

TEST(Version, TableRowsEqualTheStandard) {
  for (const VersionRow& row : kStandardRows) {
    SCOPED_TRACE(row.version);
    const std::optional<TVersion> version = TVersion::GetVersionForNumber(row.version);
    // A version without a value must stop the test here, since the lines below dereference it.
    ASSERT_TRUE(version);
    EXPECT_EQ(version->GetTotalCodewords(), row.total);
    EXPECT_EQ(version->GetAlignmentPatternCenters(), row.centres);
    EXPECT_EQ(version->GetDimensionForVersion(), 17 + 4 * row.version);
    for (const LevelRow& level : row.levels) {
      const TECBlocks& blocks =
          version->GetECBlocksForLevel(TErrorCorrectionLevel(level.levelBits));
      EXPECT_EQ(blocks.GetECCodewordsPerBlock(), level.ecPerBlock);
      // The sizes must agree before the loop indexes both lists by the same g.
      ASSERT_EQ(blocks.GetECBlocks().size(), level.groups.size());
      for (std::size_t g = 0; g < level.groups.size(); ++g) {
        EXPECT_EQ(blocks.GetECBlocks()[g].GetCount(), level.groups[g].first);
        EXPECT_EQ(blocks.GetECBlocks()[g].GetDataCodewords(), level.groups[g].second);
      }
    }
  }
}

// All 160 symbols: the data codewords the standard lists, blocks that use up every codeword, and
// a second group, where there is one, of blocks one data codeword longer than the first's.
TEST(Version, EveryVersionAndLevelHasThePublishedDataCodewordsInOrderedBlocks) {
  for (int number = 1; number <= 40; ++number) {
    const TVersion version = *TVersion::GetVersionForNumber(number);
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE("version " + std::to_string(number) + ", level " + std::to_string(level));
      EXPECT_EQ(DataCapacity(number, TQRCodeLevel(level)),
                samples::kPublishedDataCodewords[number - 1][level]);
      // The level is built from its format bits, which do not run in ordinal order, so the ordinal
      // goes through the table first.
      const TECBlocks& blocks =
          version.GetECBlocksForLevel(TErrorCorrectionLevel(kLevelBitsOfOrdinal[level]));
      // Version 7 at H gives 4 x (13 + 26) + 1 x (14 + 26) = 196, the version's total.
      int codewords = 0;
      for (const auto& group : blocks.GetECBlocks()) {
        codewords +=
            group.GetCount() * (group.GetDataCodewords() + blocks.GetECCodewordsPerBlock());
      }
      EXPECT_EQ(codewords, version.GetTotalCodewords());
      if (blocks.GetECBlocks().size() == 2) {
        EXPECT_EQ(blocks.GetECBlocks()[1].GetDataCodewords(),
                  blocks.GetECBlocks()[0].GetDataCodewords() + 1);
      }
    }
  }
}

TEST(Version, LevelLCapacityAndBlocks) {
  EXPECT_EQ(kL.Ordinal(), 0);
  const TVersion v1 = *TVersion::GetVersionForNumber(1);
  EXPECT_EQ(v1.GetECBlocksForLevel(kL).GetNumBlocks(), 1);
  EXPECT_EQ(v1.GetECCodewords(), 7);
  // 26 codewords less 7 for correction leave 19 for data; version 40 below has 25 blocks x 30 =
  // 750 for correction, and 3706 - 750 = 2956.
  EXPECT_EQ(v1.GetTotalCodewords() - v1.GetECBlocksForLevel(kL).GetTotalECCodewords(), 19);
  const TVersion v40 = *TVersion::GetVersionForNumber(40);
  EXPECT_EQ(v40.GetECBlocksForLevel(kL).GetNumBlocks(), 25);
  EXPECT_EQ(v40.GetECBlocksForLevel(kL).GetTotalECCodewords(), 750);
  EXPECT_EQ(v40.GetTotalCodewords() - 750, 2956);
  EXPECT_EQ(TVersion::GetVersionForNumber(7)->GetDimensionForVersion(), 45);
  EXPECT_EQ(v40.GetDimensionForVersion(), 177);
}

TEST(Version, NumbersOutsideTheTableGiveNone) {
  EXPECT_FALSE(TVersion::GetVersionForNumber(0));
  EXPECT_FALSE(TVersion::GetVersionForNumber(41));
}

// Version 1 at L holds 19 codewords, 152 bits, so one bit more moves to version 2. Version 40
// holds 2956, 23648 bits, and one bit more fits no version.
TEST(Version, ChooseVersionTakesTheSmallestThatHoldsTheCodewords) {
  const struct {
    int bits;
    int version;  // 0: none
  } cases[] = {{0, 1}, {152, 1}, {153, 2}, {23648, 40}, {23649, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    const std::optional<TVersion> version = TVersion::ChooseVersion(c.bits, kL);
    EXPECT_EQ(version ? version->GetVersionNumber() : 0, c.version);
  }
}

TEST(CloseAndPad, TerminatesAlignsAndPads) {
  const struct {
    int bits;
    int terminatorAndAlignment;  // zero bits appended before the pad codewords
    int padCodewords;
  } cases[] = {{12, 4, 17}, {150, 2, 0}, {147, 5, 0}, {152, 0, 0}, {0, 4, 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    TBitArray bits;
    for (int i = 0; i < c.bits; ++i) bits.AppendBit(true);
    TEncoder encoder;
    // At 147 bits the four terminator bits reach 151 and one more zero completes the byte, hence
    // 5. At 150 only two bits are left, so the terminator is cut short.
    encoder.CloseAndPad(19, bits);
    EXPECT_FALSE(encoder.EncoderError());
    ASSERT_EQ(bits.GetSize(), 152);
    for (int i = c.bits; i < c.bits + c.terminatorAndAlignment; ++i) EXPECT_FALSE(bits.Get(i)) << i;
    TByteArray bytes(19);
    bits.ToBytes(0, bytes, 0, 19);
    for (int k = 0; k < c.padCodewords; ++k) {
      // Pads alternate from 0xEC, counted from the first pad and not from the start of the data:
      // with 12 bits the first pad is byte 2.
      EXPECT_EQ(bytes[19 - c.padCodewords + k], k % 2 == 0 ? 0xEC : 0x11) << k;
    }
  }
}

TEST(CloseAndPad, RefusesBitsBeyondTheCapacity) {
  TBitArray bits;
  bits.AppendBits(0xFFFF, 16);
  for (int i = 0; i < 144; ++i) bits.AppendBit(false);
  TEncoder encoder;
  encoder.CloseAndPad(19, bits);
  EXPECT_TRUE(encoder.EncoderError());
  // 160 bits exceed the 152 allowed; the error is set and the bits keep their length, neither cut
  // nor padded.
  EXPECT_EQ(bits.GetSize(), 160);
}

}  // namespace
}  // namespace qr
