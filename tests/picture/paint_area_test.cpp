/*
 * Checks how a raster is scaled into the preview area and painted there. DrawnSize is tested alone
 * first, with symbol sides and with areas of other shapes; then PaintPreviewArea is compared pixel
 * by pixel with a raster that encodes its own coordinates. The painting test relies on the size
 * result, since a 25-pixel raster is drawn at 401 and leaves a white strip.
 */
#include "picture/paint_area.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "tests/picture/raster_checks.h"

namespace {

using picture::TSize;

// Symbol sides (quiet zone included) whose 402-pixel drawing comes out one pixel short, because
// side x (402 / side) lands just below 402 in extended precision.
const std::set<int> kSidesDrawnAt401 = {25, 33,  41,  49,  53,  57,  61,  73,  81,  89,
                                        93, 101, 117, 133, 141, 149, 153, 157, 173, 181};

TEST(PaintAreaTest, DrawnSquareIs401Or402InThePreviewArea) {
  // 4 is the side of the raster shown for a text that fits no symbol; 25 to 181 in steps of 4 are
  // versions 1 to 40.
  std::vector<int> sides = {4};
  for (int side = 25; side <= 181; side += 4) sides.push_back(side);
  for (const int side : sides) {
    const int expected = kSidesDrawnAt401.contains(side) ? 401 : 402;
    EXPECT_EQ(picture::DrawnSize({side, side}, picture::kPaintAreaSize),
              (TSize{expected, expected}))
        << "side " << side;
  }
}

TEST(PaintAreaTest, ScaleFollowsTheWidthOnlyWhenTheAreaIsTaller) {
  struct Case {
    TSize raster, area, drawn;
  };
  const Case cases[] = {
      {{10, 20}, {100, 400}, {100, 200}},  // taller area: scale = 100 / 10
      {{10, 20}, {400, 100}, {50, 100}},   // wider area: scale = 100 / 20
      {{10, 20}, {300, 300}, {150, 300}},  // square area counts as not taller
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture::DrawnSize(c.raster, c.area), c.drawn)
        << c.raster.Width << "x" << c.raster.Height << " in " << c.area.Width << "x"
        << c.area.Height;
  }
}

// A 25 x 25 raster whose pixels are all different, so that any misplaced pixel shows.
picture::TRaster NumberedRaster(int side) {
  picture::TRaster raster = picture::WhiteRaster(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      std::uint8_t* p = raster.Row(y) + x * picture::kRgbSamples;
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 7;
    }
  }
  return raster;
}

TEST(PaintAreaTest, RasterIsStretchedFromTheTopLeftCornerOnWhite) {
  const picture::TRaster raster = NumberedRaster(25);
  const picture::TRaster painted = picture::PaintPreviewArea(raster, picture::kPaintAreaSize);
  ASSERT_EQ(painted.Width, 402);
  ASSERT_EQ(painted.Height, 402);
  constexpr int kDrawn = 401;
  int wrong = 0;
  for (int y = 0; y < painted.Height; ++y) {
    for (int x = 0; x < painted.Width; ++x) {
      const std::uint8_t* p = picture_test::Pixel(painted, x, y);
      if (x >= kDrawn || y >= kDrawn) {
        wrong += !picture_test::IsWhite(painted, x, y);
      } else {
        // Integer division picks the source pixel: x = 16 gives 400 / 401 = 0, x = 17 gives 1, and
        // the last drawn x = 400 gives 24, so column 25 is never asked for.
        wrong += p[0] != x * 25 / kDrawn || p[1] != y * 25 / kDrawn || p[2] != 7;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A raster without width or height offers nothing to scale by, yet the area must keep its full
// size.
TEST(PaintAreaTest, EmptyRasterPaintsOnlyWhite) {
  const picture::TRaster painted =
      picture::PaintPreviewArea(picture::TRaster{}, picture::kPaintAreaSize);
  EXPECT_EQ(painted.Width, 402);
  EXPECT_EQ(painted.Height, 402);
  EXPECT_TRUE(picture_test::AllWhite(painted));
}

}  // namespace
