#pragma once
// The PDF picture of a symbol with a logo, drawn by cairo: the page, the logo (an SVG logo as
// paths through librsvg, a bitmap as an image), then the symbol's dark modules over it.

#include <string>

#include "logo/logo_area.h"
#include "logo/logo_image.h"
#include "picture/raster.h"
#include "picture/symbol_picture.h"

namespace logo {

// The PDF document as LogoPictureBytes makes it (logo_picture.h): one page the size of the
// picture, dated by SOURCE_DATE_EPOCH or not at all. Throws picture::TExportError "cairo error:
// ...".
std::string LogoPdfBytes(const picture::TRaster& modules, int quietZone, const TLogoArea& area,
                         const TLogoImage& logo, const picture::TPictureOptions& options);

}  // namespace logo
