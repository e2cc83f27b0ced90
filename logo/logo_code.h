#pragma once
// A code with a logo, from text to the picture file's bytes: the logo's area chosen within what
// the level repairs, the area cleared, the logo drawn, and the picture read back through zbar
// before anyone may write it. The command line's image and batch and the window all come here.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "logo/logo_area.h"
#include "logo/logo_image.h"
#include "picture/caption_band.h"
#include "picture/raster.h"
#include "picture/symbol_picture.h"
#include "qr/qr_code_symbol.h"

namespace logo {

// The level a code with a logo has when none was chosen: the most repair.
constexpr qr::TQRCodeLevel kDefaultLogoLevel = qr::qrLevelH;

struct TLogoChoice {
  std::shared_ptr<const TLogoImage> Image;
  // The logo's longer side as a share of the symbol's width; nothing: the largest that fits, up
  // to kDefaultLogoShare.
  std::optional<double> Share;
};

// The logo's area on the symbol of version at level. Throws TLogoError when a share given breaks
// the repair rule or does not fit ("a logo of 0.300 of the width is too large for version 5 at
// level H: the largest that fits is 0.207"), or when no logo fits at all ("version 1 at level L
// has no room for a logo ...").
TLogoArea ChosenLogoArea(int version, qr::TQRCodeLevel level, const TLogoChoice& choice);

// The version of the symbol that modules (quietZone light modules around it) show.
int VersionOf(const picture::TRaster& modules, int quietZone);

// The picture of a code with a logo, read back.
struct TLogoCode {
  std::string Bytes;         // the file's bytes
  picture::TRaster Modules;  // the symbol's modules as drawn (area cleared), quiet zone included
  TLogoArea Area;
};

// Makes the band under a picture whose width is widthModules modules (a caption's).
using TBandMaker = std::function<picture::TCaptionBand(double widthModules)>;

// The code of text (which fits a symbol under symbol) with the logo, as options' format, the band
// that band makes (when given) under it; the picture's bytes are read back through zbar and
// compared with the text's UTF-8. Throws TLogoError for the logo's size (ChosenLogoArea),
// picture::TExportError when the picture cannot be made or "the code with the logo does not read
// back: <reason>".
TLogoCode LogoCode(const std::u16string& text, const qr::TSymbolOptions& symbol,
                   const picture::TPictureOptions& options, const TLogoChoice& choice,
                   const TBandMaker& band = nullptr);

}  // namespace logo
