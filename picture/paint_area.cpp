#include "picture/paint_area.h"

#include <limits>

namespace picture {

// The drawn sides must come out as an extended-precision product of the double scale, not as a
// product first rounded to double: for 25 modules, 25 x (402 / 25) is just below 402 only then.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "the drawn size needs a long double with at least 64 bits of mantissa");

TSize DrawnSize(TSize raster, TSize area) {
  const double scale = area.Height > area.Width ? static_cast<double>(area.Width) / raster.Width
                                                : static_cast<double>(area.Height) / raster.Height;
  const long double width = static_cast<long double>(raster.Width) * scale;
  const long double height = static_cast<long double>(raster.Height) * scale;
  return {static_cast<int>(width), static_cast<int>(height)};
}

TPixelMaps PaintMaps(TSize raster, TSize area) {
  const bool empty = raster.Width < 1 || raster.Height < 1;
  const TSize drawn = empty ? TSize{} : DrawnSize(raster, area);
  return {StretchMap(raster.Width, drawn.Width, area.Width),
          StretchMap(raster.Height, drawn.Height, area.Height)};
}

TRaster PaintPreviewArea(const TRaster& raster, TSize area) {
  return MapPicture(raster, PaintMaps({raster.Width, raster.Height}, area));
}

}  // namespace picture
