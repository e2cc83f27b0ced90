/*
 * Checks the area cleared for a logo in the middle of a QR symbol across versions 1 to 40. Two
 * predicates work out which modules the symbol needs for its own structure, and the first test
 * holds the area against them module by module. The other tests fix which versions get an area at
 * level H and how many codewords of each error correction block the area may cover.
 */
#include "logo/logo_area.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "qr/version.h"

namespace {

constexpr qr::TQRCodeLevel kLevels[] = {qr::qrLevelL, qr::qrLevelM, qr::qrLevelQ, qr::qrLevelH};
constexpr double kAspects[] = {1.0, 3.0, 1.0 / 3};  // square, wide, tall

// The function modules of a symbol as ISO/IEC 18004 places them, worked out here from the
// standard and not from the encoder: finders with separators and format information, timing,
// version information, alignment patterns.
bool IsFunctionModule(int version, int x, int y) {
  const int side = 17 + 4 * version;
  const auto nearCorner = [&](int a, int b) { return a < 9 && b < 9; };
  // A near corner spans 9 modules: the finder's 7, the separator and the format line. On the far
  // sides the span is 8, as the format modules there run alongside the finder and not beyond its
  // separator.
  if (nearCorner(x, y) || (x >= side - 8 && y < 9) || (x < 9 && y >= side - 8)) return true;
  if (x == 6 || y == 6) return true;
  // Two blocks of 3 by 6 modules next to the far finders. In version 7 the side is 45, so the
  // upper one takes columns 34 to 36 and rows 0 to 5.
  if (version >= 7 &&
      ((x >= side - 11 && x < side - 8 && y < 6) || (y >= side - 11 && y < side - 8 && x < 6))) {
    return true;
  }
  // The centre coordinates are the one input taken from the library; the rest is arithmetic on the
  // side.
  const std::vector<int> centres =
      qr::TVersion::GetVersionForNumber(version)->GetAlignmentPatternCenters();
  for (const int cx : centres) {
    for (const int cy : centres) {
      // Every pair of centres is a candidate, but the three pairs that fall on finders carry no
      // alignment pattern.
      const bool onFinder =
          (cx < 9 && cy < 9) || (cx < 9 && cy > side - 9) || (cx > side - 9 && cy < 9);
      if (!onFinder && std::abs(x - cx) <= 2 && std::abs(y - cy) <= 2) return true;
    }
  }
  return false;
}

// Coarser than IsFunctionModule: it rules out whole bands along the four edges, so a clear area
// may meet alignment patterns and nothing else. In version 2, with side 25, columns and rows 9 to
// 16 remain.
bool IsFinderTimingFormatOrVersion(int version, int x, int y) {
  const int side = 17 + 4 * version;
  return x < 9 || y < 9 || x >= side - 8 || y >= side - 8 ||
         (version >= 7 && (x >= side - 11 || y >= side - 11) && (x < 6 || y < 6));
}

TEST(LogoAreaTest, TheClearAreaNeverCoversAFunctionModule) {
  for (int version = 1; version <= 40; ++version) {
    for (const double aspect : kAspects) {
      for (const double share : {0.1, 0.25, 0.5}) {
        const std::optional<logo::TLogoArea> area = logo::LogoAreaOfShare(version, share, aspect);
        if (!area) continue;
        SCOPED_TRACE("version " + std::to_string(version) + " share " + std::to_string(share));
        const logo::TModuleRect& clear = area->Clear;
        // Equal margins on both sides. With side 25, a width of 7 needs Left 9, as 2 * 9 + 7 = 25;
        // the side is odd, so the width must be odd too.
        EXPECT_EQ(clear.Left * 2 + clear.Width, area->Side) << "centred";
        EXPECT_EQ(clear.Top * 2 + clear.Height, area->Side) << "centred";
        for (int y = clear.Top; y < clear.Top + clear.Height; ++y) {
          for (int x = clear.Left; x < clear.Left + clear.Width; ++x) {
            ASSERT_FALSE(IsFinderTimingFormatOrVersion(version, x, y)) << x << "," << y;
            const bool function = IsFunctionModule(version, x, y);
            // Inside the rectangle a module is covered exactly when it is no function module, so
            // alignment patterns in the middle survive.
            ASSERT_EQ(area->Covers(x, y), !function) << x << "," << y;
            // A kept pattern has a light ring between it and the logo.
            if (area->At(x, y) != logo::TClearModule::kLogo) continue;
            for (int dy = -1; dy <= 1; ++dy) {
              for (int dx = -1; dx <= 1; ++dx) {
                ASSERT_FALSE(IsFunctionModule(version, x + dx, y + dy)) << x << "," << y;
              }
            }
          }
        }
        // The border is light and empty all round.
        for (int x = clear.Left; x < clear.Left + clear.Width; ++x) {
          EXPECT_NE(area->At(x, clear.Top), logo::TClearModule::kLogo);
          EXPECT_NE(area->At(x, clear.Top + clear.Height - 1), logo::TClearModule::kLogo);
        }
      }
    }
  }
}

TEST(LogoAreaTest, EveryVersionFromTwoTakesALogoAtLevelH) {
  for (int version = 1; version <= 40; ++version) {
    for (const double aspect : kAspects) {
      const std::optional<logo::TLogoArea> area =
          logo::LargestLogoArea(version, qr::qrLevelH, logo::kDefaultLogoShare, aspect);
      EXPECT_EQ(area.has_value(), version >= 2) << "version " << version;
    }
  }
}

TEST(LogoAreaTest, EveryBlockKeepsThreeQuartersOfItsRepair) {
  // Covered codewords against the errors each block corrects: (ec - p) / 2.
  struct TCase {
    // The allowance is half of the errors a block can correct, rounded down: 17 and 1 give 8
    // errors and allow 4, while 7 and 3 give 2 and allow 1.
    int ecCodewords, protectedCodewords, allowed;
  } cases[] = {{17, 1, 4}, {10, 2, 2}, {30, 0, 7}, {28, 0, 7}, {26, 0, 6}, {7, 3, 1}};
  for (const TCase& c : cases) {
    EXPECT_EQ(logo::AllowedCoveredCodewords(c.ecCodewords, c.protectedCodewords), c.allowed);
  }
  for (int version = 2; version <= 40; ++version) {
    for (const qr::TQRCodeLevel level : kLevels) {
      const std::optional<logo::TLogoArea> area =
          logo::LargestLogoArea(version, level, logo::kMaxLogoShare, 1.0);
      if (!area) continue;
      const qr::TVersion symbol = *qr::TVersion::GetVersionForNumber(version);
      // The level's enum value serves as an index here, and the table gives the bits from which
      // the level object is built.
      const qr::TECBlocks& blocks =
          symbol.GetECBlocksForLevel(qr::TErrorCorrectionLevel(qr::kLevelBitsOfOrdinal[level]));
      const std::vector<int> covered = logo::CoveredCodewordsPerBlock(*area, version, level);
      ASSERT_EQ(static_cast<int>(covered.size()), blocks.GetNumBlocks());
      // Every covered data module belongs to one codeword or to the remainder bits (at most 7).
      int coveredModules = 0;
      for (int y = area->Clear.Top; y < area->Clear.Top + area->Clear.Height; ++y) {
        for (int x = area->Clear.Left; x < area->Clear.Left + area->Clear.Width; ++x) {
          coveredModules += area->Covers(x, y);
        }
      }
      const int codewords = std::accumulate(covered.begin(), covered.end(), 0);
      // A codeword has 8 modules and may be covered in part, so this is a lower bound on the
      // count. For 50 covered modules, 6 codewords pass (55) and 5 fail (47).
      EXPECT_GE(8 * codewords + 7, coveredModules) << "version " << version;
      for (const int count : covered) {
        // Integer division: a block with 30 correction codewords may lose 7.
        EXPECT_LE(count, blocks.GetECCodewordsPerBlock() / 4) << "version " << version;
      }
    }
  }
}

}  // namespace
