/*
 * Checks the exported picture: its size, its colours and the way pixels are chosen when it is
 * scaled. ExportPicture takes a preview raster and a text length, and the length alone sets the
 * side. Its result is compared with painting the preview area and resizing that, and ResizeBitmap
 * is then checked on a bitmap small enough to work out by hand.
 */
#include "picture/export_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "picture/paint_area.h"
#include "picture/preview_raster.h"
#include "tests/picture/raster_checks.h"

namespace {

TEST(ExportPictureTest, SizeStepsFollowTheTextLength) {
  struct Case {
    int textLength, side;
  };
  // Lengths sit on both sides of each limit: 800 still gives 402 and 801 gives 600. The last case
  // shows that the side stops growing at 1000.
  const Case cases[] = {{0, 402},    {800, 402},   {801, 600},   {1000, 600}, {1001, 800},
                        {1500, 800}, {1501, 1000}, {2000, 1000}, {5000, 1000}};
  const picture::TRaster preview = picture::PreviewRaster(u"Selvar");
  for (const Case& c : cases) {
    const picture::TRaster picture = picture::ExportPicture(preview, c.textLength);
    EXPECT_EQ(picture.Width, c.side) << c.textLength;
    EXPECT_EQ(picture.Height, c.side) << c.textLength;
  }
}

TEST(ExportPictureTest, EnlargedPictureStaysBlackAndWhite) {
  const std::u16string text(1200, u'ã');
  const picture::TRaster picture = picture::ExportPicture(picture::PreviewRaster(text), 1200);
  ASSERT_EQ(picture.Width, 800);
  // Scaling must copy pixels and never blend them into greys. The check after it is needed because
  // a blank picture would pass this one.
  EXPECT_TRUE(picture_test::OnlyBlackAndWhite(picture));
  EXPECT_FALSE(picture_test::AllWhite(picture));
}

// The size depends on the length alone: a text that fits no symbol still gets its step.
TEST(ExportPictureTest, TextThatFitsNoSymbolGivesAWhitePictureOfItsStep) {
  // In UTF-8 each of these letters takes two bytes, which makes 4000 bytes, more than the largest
  // symbol holds.
  const std::u16string text(2000, u'ç');
  const picture::TRaster picture = picture::ExportPicture(picture::PreviewRaster(text), 2000);
  EXPECT_EQ(picture.Width, 1000);
  EXPECT_EQ(picture.Height, 1000);
  EXPECT_TRUE(picture_test::AllWhite(picture));
}

// The one-pass export is the two steps the window takes: draw the area, then resize it.
TEST(ExportPictureTest, OnePassEqualsDrawingThenResizing) {
  // The cast wraps at 256, so sample 37 becomes 259 - 256 = 3. Neighbouring samples differ, which
  // exposes a shifted pixel or swapped channels that black and white would hide.
  picture::TRaster coloured = picture::WhiteRaster(29, 29);
  for (std::size_t i = 0; i < coloured.Rgb.size(); ++i)
    coloured.Rgb[i] = static_cast<std::uint8_t>(i * 7);
  const picture::TRaster rasters[] = {picture::PreviewRaster(u"Selvar"),
                                      picture::PreviewRaster(std::u16string(1400, u'z')), coloured,
                                      picture::TRaster{}};
  for (const picture::TRaster& raster : rasters) {
    // One length for each size step: 402, 600, 800 and 1000. The empty raster goes through all of
    // them too.
    for (const int textLength : {1, 900, 1200, 1600}) {
      picture::TRaster expected = picture::PaintPreviewArea(raster, picture::kPaintAreaSize);
      const picture::TSize size = picture::ExportSize(textLength);
      // Resizes in place, so the painted area itself becomes the expected picture.
      picture::ResizeBitmap(expected, size.Width, size.Height);
      EXPECT_TRUE(picture::ExportPicture(raster, textLength) == expected)
          << raster.Width << " modules, length " << textLength;
    }
  }
}

// Destination pixel x takes source pixel floor(x * 3 / 7): columns 0 0 0 1 1 2 2, rows 0 0 1.
TEST(ExportPictureTest, ResizeBitmapTakesTheNearestSourcePixelRoundedDown) {
  // The first sample of each pixel encodes its origin as 10 * row + column, so 12 in the result
  // means row 1, column 2. Rows follow floor(y * 2 / 3), which takes destination row 2 to source
  // row 1.
  picture::TRaster bitmap = picture::WhiteRaster(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x)
      bitmap.Row(y)[x * picture::kRgbSamples] = static_cast<std::uint8_t>(10 * y + x);
  }
  picture::ResizeBitmap(bitmap, 7, 3);
  ASSERT_EQ(bitmap.Width, 7);
  ASSERT_EQ(bitmap.Height, 3);
  const int expected[3][7] = {
      {0, 0, 0, 1, 1, 2, 2}, {0, 0, 0, 1, 1, 2, 2}, {10, 10, 10, 11, 11, 12, 12}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(picture_test::Pixel(bitmap, x, y)[0], expected[y][x]) << x << ", " << y;
    }
  }
}

}  // namespace
