/*
 * Sets a raster's sides and fills its buffer to match.
 */
#include "picture/raster.h"

#include <cassert>

namespace picture {

TRaster WhiteRaster(int width, int height) {
  assert(width >= 0 && height >= 0);
  TRaster raster;
  raster.Width = width;
  raster.Height = height;
  // Widened first, so the product is not computed in int.
  raster.Rgb.assign(static_cast<std::size_t>(width) * height * kRgbSamples, kWhiteSample);
  return raster;
}

}  // namespace picture
