#pragma once
// A colour PNG of a picture with a logo, written by libpng with the filter and strategy that suit
// pictures of modules: most rows repeat the row above, which the "up" filter turns into zeros.

#include <string>

#include "picture/raster.h"

namespace logo {

// The PNG stream of picture (8-bit palette when it has at most 256 colours, else 8-bit RGB),
// recording dpi (pixels an inch) when above 0. Throws picture::TExportError "PNG error: <libpng's
// message>".
std::string RgbPngBytes(const picture::TRaster& picture, int dpi);

}  // namespace logo
