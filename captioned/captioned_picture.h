#pragma once
// A symbol's picture with a caption under it: the caption laid out by the label sheets' engine
// (Pango with fontconfig's fallback fonts, caption/), fitted as a sheet's caption is (wrapped at
// spaces into at most two lines, shrunk, then cut with "…") to the picture's width less a
// module at each side, centred under the quiet zone, the picture grown downwards to hold it. The
// symbol, its quiet zone and their place are the picture's without a caption, so a read-back
// finds the modules where it would; a blank caption gives exactly the picture without one.

#include <string>
#include <string_view>

#include "logo/logo_code.h"
#include "picture/caption_band.h"
#include "picture/raster.h"
#include "picture/symbol_picture.h"
#include "qr/qr_code_symbol.h"

namespace captioned {

// A caption's largest size (the sheets' 8 points) is three modules, its smallest 2.25.
constexpr double kModulesPerCaptionPoint = 3.0 / 8;
// Light modules between the caption's box and the picture's sides, and under its last line.
constexpr double kCaptionMarginModules = 1;

// The band caption (UTF-8) takes under a picture widthModules modules wide, its outlines in
// modules; an empty band for a blank caption. The characters no installed font has (drawn as
// boxes) go into missing. Throws on_demand::TLoadError when Pango cannot be loaded.
picture::TCaptionBand CaptionBand(std::string_view caption, double widthModules,
                                  std::u32string& missing);

struct TCaptionedBytes {
  std::string Bytes;       // the picture file's bytes
  std::u32string Missing;  // the caption's characters no installed font has, drawn as boxes
};

// The file's bytes of modules (one pixel a module, quiet zone included) in options.Format with
// caption under the symbol: PNG (a palette of the dark and light colours and their blends) and
// JPEG (whole-pixel modules, black on white) draw the caption as pixels, SVG and PDF as paths,
// the same rows always giving the same bytes. A blank caption gives picture::PictureBytes(modules,
// options) byte for byte. Throws what picture::PictureBytes throws, and TExportError when the
// caption cannot be drawn.
TCaptionedBytes CaptionedPictureBytes(const picture::TRaster& modules,
                                      const picture::TPictureOptions& options,
                                      std::string_view caption);

struct TCaptionedLogoCode {
  logo::TLogoCode Code;  // Code.Bytes: the picture with the logo and the caption, read back
  std::u32string Missing;
};

// logo::LogoCode with caption under the symbol, read back through zbar in the taller picture.
// Throws what logo::LogoCode throws.
TCaptionedLogoCode CaptionedLogoCode(const std::u16string& text, const qr::TSymbolOptions& symbol,
                                     const picture::TPictureOptions& options,
                                     const logo::TLogoChoice& choice, std::string_view caption);

struct TCaptionedRaster {
  picture::TRaster Picture;
  std::u32string Missing;
};

// The picture "Gravar" exports (picture::ExportPicture of preview for a text of textLength
// UTF-16 code units) with caption under it, black on white, for its JPEG: a blank caption gives
// the export picture unchanged.
TCaptionedRaster CaptionedExportPicture(const picture::TRaster& preview, int textLength,
                                        std::string_view caption);

// The pixels of the PNG CaptionedPictureBytes writes (a raster format's layout, in
// options' colours), for a clipboard or a drag. Throws as CaptionedPictureBytes.
TCaptionedRaster CaptionedPictureRaster(const picture::TRaster& modules,
                                        const picture::TPictureOptions& options,
                                        std::string_view caption);

}  // namespace captioned
