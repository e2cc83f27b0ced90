#pragma once
// PNG pictures of a symbol, written by libpng: 1-bit grey, every module the same whole number of
// pixels, a few kilobytes where a JPEG of the same symbol is hundreds of kilobytes.

#include <string>

#include "picture/byte_output.h"
#include "picture/colour.h"
#include "picture/raster.h"
#include "picture/whole_pixel_layout.h"

namespace picture {

// The PNG stream (1-bit grey) of the black pixels of modules (one pixel a module, quiet zone
// included) drawn as layout says, white elsewhere; in other colours than black on white, a 1-bit
// palette of dark and light. layout must fit modules, as RasterLayout makes
// it. Throws TExportError "PNG error: <libpng's message>" when libpng refuses (a side of 0
// among others) or runs out of memory. A dpi above 0 is recorded as the picture's resolution
// (pHYs, in pixels a metre), so that it prints at its size; 0 records none.
// The same stream handed to output as it is made; false when output refused bytes.
bool WritePng(const TRaster& modules, const TWholePixelLayout& layout, TByteOutput& output,
              TColour dark = kBlack, TColour light = kWhite, int dpi = 0);

std::string PngBytes(const TRaster& modules, const TWholePixelLayout& layout, TColour dark = kBlack,
                     TColour light = kWhite, int dpi = 0);

}  // namespace picture
