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
    ASSERT_GE(version, 1);
    EXPECT_EQ(side, 17 + 4 * version + 2 * picture::kPreviewQuietZone);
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
      if (black ? !IsBlack(raster, c, r) : !IsWhite(raster, c, r)) ++differences;
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(PreviewRasterTest, TextThatFitsNoSymbolGivesFourByFourWhite) {
  const picture::TRaster raster = picture::PreviewRaster(kTooLongText);
  EXPECT_EQ(raster.Width, 4);
  EXPECT_EQ(raster.Height, 4);
  EXPECT_TRUE(picture_test::AllWhite(raster));
  EXPECT_EQ(picture::PreviewVersion(raster), 0);
}

}  // namespace
