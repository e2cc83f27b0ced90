#pragma once
// The preview raster: the symbol of the window's text, one pixel per module, quiet zone included.

#include <string>
#include <string_view>

#include "picture/raster.h"
#include "qr/qr_code_symbol.h"

namespace picture {

// Light modules around the preview symbol.
constexpr int kPreviewQuietZone = 2;

// The symbol of text (plain UTF-8 in byte mode, with options: level L is the default) with
// quietZone (>= 0)
// light modules on each side, one pixel a module: black where a module is dark, else white. A
// text that fits no symbol gives the quiet zone alone (2 * quietZone pixels a side).
TRaster SymbolRaster(const std::u16string& text, int quietZone,
                     const qr::TSymbolOptions& options = {});

// The symbol of text (plain UTF-8 in byte mode, with options) as a Rows x Columns
// raster: pixel (x = c, y = r) black when module (r, c) is dark, else white. A text that fits no
// symbol gives an all-white 4 x 4 raster (the quiet zone alone).
TRaster PreviewRaster(const std::u16string& text, const qr::TSymbolOptions& options = {});

// Whether text fits a symbol: its UTF-8 bytes are at most the largest byte capacity at the level
// (less the ECI designator when it is written), exactly when PreviewRaster(text, options) shows
// one. Costs no encoding.
bool FitsSymbol(std::u16string_view text, const qr::TSymbolOptions& options = {});
// Whether the symbol of text with options starts with the UTF-8 ECI designator: asked for, and
// the text is not ASCII only.
bool WritesEci(std::u16string_view text, const qr::TSymbolOptions& options);

// Version (1..40) of the symbol that a preview raster shows, 0 when it shows none.
int PreviewVersion(const TRaster& preview);

}  // namespace picture
