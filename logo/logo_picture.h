#pragma once
// A symbol's picture with a logo in its clear area: PNG and JPEG draw the logo as pixels; SVG
// embeds the logo file as it is (an SVG logo stays a drawing, a bitmap stays its own bytes); PDF
// draws an SVG logo as paths and a bitmap as an image (logo_pdf.h).

#include <string>

#include "logo/logo_area.h"
#include "logo/logo_image.h"
#include "picture/caption_band.h"
#include "picture/raster.h"
#include "picture/symbol_picture.h"

namespace logo {

// Where the logo is drawn inside a box of boxWidth x boxHeight units: as large as fits with its
// aspect kept, centred.
struct TFittedLogo {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};
TFittedLogo FitLogo(double boxWidth, double boxHeight, double aspect);

// The bytes of the picture file of modules (one pixel a module, quietZone light modules around
// the symbol, the area's data modules already light: ClearLogoArea) with logo drawn in area's box,
// in options.Format, with band (when given and not empty) under the symbol; the same inputs give
// the same bytes. Throws picture::TExportError as picture::PictureBytes does.
std::string LogoPictureBytes(const picture::TRaster& modules, int quietZone, const TLogoArea& area,
                             const TLogoImage& logo, const picture::TPictureOptions& options,
                             const picture::TCaptionBand* band = nullptr);

// Makes every data module of area light in modules (quietZone modules around the symbol).
void ClearLogoArea(picture::TRaster& modules, int quietZone, const TLogoArea& area);

// The text's base64 (RFC 4648, with padding), for data: URLs.
std::string Base64(std::string_view bytes);

}  // namespace logo
