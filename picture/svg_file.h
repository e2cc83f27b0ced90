#pragma once
// SVG pictures of a symbol, written as plain text: a white square of the quiet zone and the
// symbol, and the dark modules as one path, sized in points so that it prints at a chosen size.

#include <string>

#include "picture/raster.h"

namespace picture {

// The SVG document of modules (one pixel a module, quiet zone included, square and not empty),
// each module moduleMm millimetres a side. The same modules always give the same bytes.
std::string SvgBytes(const TRaster& modules, double moduleMm);

}  // namespace picture
