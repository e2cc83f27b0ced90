#pragma once
// JPEG streams as every export writes them: libjpeg defaults, the given quality with baseline
// tables, three components (JFIF, YCbCr), one sequential scan.

#include <cstdint>
#include <vector>

#include "app/core/raster.h"
#include "app/core/scanlines.h"

namespace app {

// The complete JPEG stream of a non-empty picture at quality 1..100. Throws TExportError
// "JPEG error #N", N being libjpeg's message code, when the library refuses.
std::vector<std::uint8_t> CompressJpeg(TScanlines& picture, int quality);
std::vector<std::uint8_t> CompressJpeg(const TRaster& picture, int quality);

}  // namespace app
