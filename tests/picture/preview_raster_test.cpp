/*
 * Checks the raster shown as a preview: its size, its quiet zone, the place of each module and the
 * limit beyond which no symbol is possible. PreviewVersion receives only the raster, so the tests
 * use it to learn which version was chosen, with 0 for none. One test builds the symbol itself and
 * compares it module by module, and another holds FitsSymbol against the raster really produced.
 */
#include "picture/preview_raster.h"

#include <gtest/gtest.h>

#include <string>

#include "qr/qr_code_symbol.h"
#include "tests/picture/raster_checks.h"

namespace {

using picture_test::IsBlack;
using picture_test::IsWhite;

// 2000 characters of two UTF-8 bytes each: 4000 bytes, more than any symbol holds.
const std::u16string kTooLongText(2000, u'ç');

TEST(PreviewRasterTest, EmptyTextShowsVersion1WithItsQuietZone) {
  const picture::TRaster raster = picture::PreviewRaster(u"");
  // Version 1 has 21 modules, plus a quiet zone of 2 on both sides.
  EXPECT_EQ(raster.Width, 25);
  EXPECT_EQ(raster.Height, 25);
  EXPECT_EQ(picture::PreviewVersion(raster), 1);
}

TEST(PreviewRasterTest, FinderCornerIsBlackAndQuietZoneWhite) {
  for (const std::u16string& text : {std::u16string(u"Olá, código QR — ação €"),
                                     std::u16string(300, u'x'), std::u16string(2953, u'7')}) {
    SCOPED_TRACE(text.size());
    const picture::TRaster raster = picture::PreviewRaster(text);
    const int side = raster.Width;
    ASSERT_EQ(raster.Height, side);
    const int version = picture::PreviewVersion(raster);
    // Stops here when no symbol was made, because the size formula and the finder check below make
    // sense only for a real version.
    ASSERT_GE(version, 1);
    EXPECT_EQ(side, 17 + 4 * version + 2 * picture::kPreviewQuietZone);
    // With a quiet zone of 2, pixel (2, 2) is the outer corner of the top left finder pattern.
    EXPECT_TRUE(IsBlack(raster, 2, 2));
    for (int i = 0; i < side; ++i) {
      for (const int edge : {0, 1, side - 2, side - 1}) {
        EXPECT_TRUE(IsWhite(raster, i, edge) && IsWhite(raster, edge, i)) << i << ", " << edge;
      }
    }
  }
}

// Pixel (x, y) shows module (row y, column x): the raster is neither mirrored nor transposed.
TEST(PreviewRasterTest, PixelsFollowTheSymbolRowByRow) {
  const std::u16string text = u"https://example.com/selvar?código=42";
  // Must be set up with the encoding and quiet zone that PreviewRaster uses; otherwise the two
  // could differ without any pixel being misplaced.
  qr::TQRCodeSymbol symbol;
  symbol.SetData(text);
  symbol.SetEncoding(qr::qrUTF8BOM);
  symbol.SetQuietZone(picture::kPreviewQuietZone);

  const picture::TRaster raster = picture::PreviewRaster(text);
  ASSERT_EQ(raster.Width, symbol.Rows());
  int differences = 0;
  for (int r = 0; r < symbol.Rows(); ++r) {
    for (int c = 0; c < symbol.Columns(); ++c) {
      const bool black = symbol.IsBlack(r, c);
      // The symbol takes row then column, the raster x then y, hence the swapped arguments.
      // Testing for pure black or pure white makes a grey pixel count as a difference either way.
      if (black ? !IsBlack(raster, c, r) : !IsWhite(raster, c, r)) ++differences;
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(PreviewRasterTest, TextThatFitsNoSymbolGivesFourByFourWhite) {
  const picture::TRaster raster = picture::PreviewRaster(kTooLongText);
  // Only the quiet zone is left, 2 + 2. No version gives this side, the smallest being 25, so
  // PreviewVersion can tell it from a symbol.
  EXPECT_EQ(raster.Width, 4);
  EXPECT_EQ(raster.Height, 4);
  EXPECT_TRUE(picture_test::AllWhite(raster));
  EXPECT_EQ(picture::PreviewVersion(raster), 0);
}

// FitsSymbol, which decides without encoding that nothing is written, must agree with the
// symbol itself on both sides of the largest capacity, however the bytes come about.
TEST(PreviewRasterTest, FitsSymbolAgreesWithTheSymbolAtTheLimit) {
  const std::u16string emoji = u"😀";
  std::u16string emojis2952, emojis2956;
  // An emoji takes two UTF-16 units, so the string constructor that repeats one character cannot
  // build this text. 738 x 4 = 2952 bytes, one below the limit.
  for (int i = 0; i < 738; ++i) emojis2952 += emoji;
  emojis2956 = emojis2952 + emoji;
  const struct {
    const char* what;
    std::u16string text;
    bool fits;
  } cases[] = {
      {"2953 one-byte characters", std::u16string(2953, u'7'), true},
      {"2954 one-byte characters", std::u16string(2954, u'7'), false},
      {"1476 two-byte characters and one", std::u16string(1476, u'é') + u"x", true},
      {"1477 two-byte characters", std::u16string(1477, u'é'), false},
      {"738 four-byte characters and one", emojis2952 + u"x", true},
      {"739 four-byte characters", emojis2956, false},
      {"lone surrogates count as U+FFFD", std::u16string(984, u'\xD800') + u"x", true},
      {"one lone surrogate more", std::u16string(985, u'\xD800'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(picture::FitsSymbol(c.text), c.fits);
    EXPECT_EQ(picture::PreviewVersion(picture::PreviewRaster(c.text)) != 0, c.fits);
  }
}

}  // namespace
