#pragma once
// The PDF picture of a symbol with a logo, drawn by cairo: the page, the logo (an SVG logo as
// paths through librsvg, a bitmap as an image), then the symbol's dark modules over it.

#include <cairo.h>

#include <string>

#include "logo/logo_area.h"
#include "logo/logo_image.h"
#include "picture/caption_band.h"
#include "picture/raster.h"
#include "picture/symbol_picture.h"

namespace logo {

// Draws logo in area's box and, over it, the kept patterns' light modules, on cairo in module
// units with the symbol's top left module at (quietZone, quietZone); the symbol's dark modules
// go over it next. Throws TLogoError when librsvg cannot draw an SVG logo.
void DrawLogoInModules(cairo_t* cairo, int quietZone, const TLogoArea& area, const TLogoImage& logo,
                       picture::TColour light);

// The PDF document as LogoPictureBytes makes it (logo_picture.h): one page the size of the
// picture and band, dated by SOURCE_DATE_EPOCH or not at all. Throws picture::TExportError
// "cairo error: ...".
std::string LogoPdfBytes(const picture::TRaster& modules, int quietZone, const TLogoArea& area,
                         const TLogoImage& logo, const picture::TPictureOptions& options,
                         const picture::TCaptionBand& band);

}  // namespace logo
