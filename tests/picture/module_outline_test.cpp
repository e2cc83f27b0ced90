/*
 * Checks the tracing of a raster's dark modules into closed loops of grid corners. Small drawings,
 * turned into rasters by Modules, are compared corner by corner with the expected loops. Real
 * symbols are too large to list, so OutlineArea reduces their loops to a signed area that must
 * equal the number of dark pixels.
 */
#include "picture/module_outline.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/preview_raster.h"
#include "picture/raster.h"
#include "tests/picture/raster_checks.h"

namespace {

using picture::TCorner;
using picture::TLoop;
using picture_test::IsBlack;

// A raster from rows of '#' (dark) and '.' (light).
picture::TRaster Modules(const std::vector<std::string>& rows) {
  picture::TRaster raster =
      picture::WhiteRaster(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < raster.Height; ++y) {
    for (int x = 0; x < raster.Width; ++x) {
      if (rows[y][x] == '#') {
        std::uint8_t* pixel = raster.Row(y) + x * picture::kRgbSamples;
        pixel[0] = pixel[1] = pixel[2] = picture::kBlackSample;
      }
    }
  }
  return raster;
}

// Corners lie between modules, so the module at column 1, row 1 spans (1,1) to (2,2). The
// comparison is exact: loop order, first corner and direction all count, and a straight side has
// no corner in its middle, as the L's left side shows.
TEST(ModuleOutlineTest, MergesNeighboursKeepsDiagonalsApartAndTurnsHolesTheOtherWay) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    std::vector<TLoop> loops;
  } cases[] = {
      {"one module", {"...", ".#.", "..."}, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
      {"a block is one square", {"##", "##"}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}},
      {"an L", {"#.", "##"}, {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {0, 2}}}},
      {"diagonal modules stay two loops",
       {"#.", ".#"},
       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
      {"a ring has a hole going counter-clockwise",
       {"###", "#.#", "###"},
       {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
      {"nothing dark", {"..", ".."}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(picture::DarkOutline(Modules(c.rows)), c.loops);
  }
}

// Signed area (clockwise positive, y down) of the loops: it must equal the dark modules, and every
// side must run along the grid.
long long OutlineArea(const std::vector<TLoop>& loops) {
  long long twice = 0;
  for (const TLoop& loop : loops) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      // The modulo joins the last corner to the first and so closes the loop.
      const TCorner a = loop[i], b = loop[(i + 1) % loop.size()];
      EXPECT_TRUE(a.X == b.X || a.Y == b.Y);
      twice += static_cast<long long>(a.X) * b.Y - static_cast<long long>(b.X) * a.Y;
    }
  }
  return twice / 2;
}

TEST(ModuleOutlineTest, TheOutlineOfARealSymbolCoversExactlyItsDarkModules) {
  for (const std::u16string& text : {std::u16string(u"Olá"), std::u16string(2000, u'q')}) {
    const picture::TRaster modules = picture::SymbolRaster(text, 4);
    long long dark = 0;
    for (int y = 0; y < modules.Height; ++y) {
      for (int x = 0; x < modules.Width; ++x) dark += IsBlack(modules, x, y) ? 1 : 0;
    }
    EXPECT_EQ(OutlineArea(picture::DarkOutline(modules)), dark);
  }
}

}  // namespace
