#pragma once
// PNG pictures of a symbol, written by cairo: 8-bit grey, every module the same whole number of
// pixels, a few hundred bytes where a JPEG of the same symbol is hundreds of kilobytes.

#include <string>

#include "picture/raster.h"
#include "picture/whole_pixel_layout.h"

namespace picture {

// The PNG stream (8-bit grey) of the black pixels of modules (one pixel a module, quiet
// zone included) drawn as layout says, white elsewhere. modules must be square and
// layout.Side at least 1. Throws TExportError "cairo error: ..." when cairo fails.
std::string PngBytes(const TRaster& modules, const TWholePixelLayout& layout);

}  // namespace picture
