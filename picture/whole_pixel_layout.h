#pragma once
// Pictures in which every module is the same whole number of pixels: the readers that do not
// re-sample a picture (jsQR among them) miss symbols whose modules are one pixel wider here and
// there, as a nearest-neighbour stretch to a fixed side makes them.

#include <optional>

#include "picture/nearest_neighbour.h"

namespace picture {

// A square picture Side pixels wide showing the modules ModulePixels pixels each, Offset pixels of
// white before the first module on both axes and the rest of the side white after the last.
struct TWholePixelLayout {
  int ModulePixels = 1;
  int Side = 0;
  int Offset = 0;

  bool operator==(const TWholePixelLayout&) const = default;
};

// modules x modules modules of modulePixels pixels each, nothing around them.
TWholePixelLayout ModulePixelsLayout(int modules, int modulePixels);

// The largest whole module that fits modules across side pixels, the symbol centred (an odd
// leftover pixel goes after it); nothing when side < modules.
std::optional<TWholePixelLayout> FittedLayout(int modules, int side);

// Which module (pixel of a one-pixel-a-module raster) each picture pixel shows, for MapPicture
// and TMappedScanlines.
TPixelMaps WholePixelMaps(int modules, const TWholePixelLayout& layout);

}  // namespace picture
