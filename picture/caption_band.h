#pragma once
// A band under a symbol's picture holding ink given as outlines (a caption's letters): the picture
// grows downwards by the band, the symbol and its quiet zone stay where they are, and the ink is
// drawn in every format from the same outlines, as paths in SVG and PDF and as pixels in PNG and
// JPEG.

#include <cstdint>
#include <string>
#include <vector>

#include "picture/colour.h"
#include "picture/raster.h"

namespace picture {

enum class TPathVerb : std::uint8_t { kMoveTo, kLineTo, kCurveTo, kClosePath };

struct TPathPoint {
  double X = 0;
  double Y = 0;
};

// Outlines filled by the non-zero rule: a move or a line takes one point, a cubic curve three
// (two control points, then its end), a close none.
struct TVectorPath {
  std::vector<TPathVerb> Verbs;
  std::vector<TPathPoint> Points;

  bool Empty() const { return Verbs.empty(); }
};

struct TCaptionBand {
  // The band's height in modules, added under the picture; 0: no band.
  double Height = 0;
  // The ink, in modules from the band's top left corner (y downwards), drawn in the dark colour.
  TVectorPath Ink;

  bool Empty() const { return Height <= 0; }
};

// The band's height in pixels under a raster picture whose module is unitPixels wide.
int BandPixels(const TCaptionBand& band, double unitPixels);

// path as SVG path data, moved down by top, numbers to a thousandth.
std::string SvgPathData(const TVectorPath& path, double top);
// path as PDF path operators (m, l, c, h), moved down by top, numbers to a thousandth, in a
// user space of modules with y growing downwards.
std::string PdfPathOperators(const TVectorPath& path, double top);

// picture with the band added under it: BandPixels(band, unitPixels) rows of light, the ink
// filled in dark over them, smoothed (its edges blend the two colours). Throws TExportError when
// cairo cannot draw.
TRaster WithBand(TRaster picture, const TCaptionBand& band, double unitPixels, TColour dark,
                 TColour light);

}  // namespace picture
