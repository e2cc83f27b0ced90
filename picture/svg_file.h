#pragma once
// SVG pictures of a symbol, written as plain text: a white square of the quiet zone and the
// symbol, and the dark modules as one path, sized in points so that it prints at a chosen size.

#include <string>
#include <string_view>

#include "picture/caption_band.h"
#include "picture/colour.h"
#include "picture/raster.h"

namespace picture {

// The SVG document of modules (one pixel a module, quiet zone included, square and not empty),
// each module moduleMm millimetres a side, the dark ones in dark on a square of light. The same
// modules and colours always give the same bytes. beneath (SVG elements in module units) is drawn
// on the light square, under the dark modules. A band (not empty) makes the picture that much
// taller, light, its ink a path in dark under the symbol.
std::string SvgBytes(const TRaster& modules, double moduleMm, TColour dark = kBlack,
                     TColour light = kWhite, std::string_view beneath = {},
                     const TCaptionBand* band = nullptr);

}  // namespace picture
