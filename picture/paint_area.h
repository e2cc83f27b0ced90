#pragma once
// The drawing rule of the preview area: the raster enlarged from the top-left corner on white.

#include "picture/nearest_neighbour.h"
#include "picture/raster.h"

namespace picture {

// The preview area of the main window, in pixels.
constexpr TSize kPaintAreaSize{402, 402};

// Size of the rectangle that a non-empty raster fills in the area. The scale is a double (area
// width / raster width when the area is taller than wide, else area height / raster height); each
// side is raster side x scale formed with a 64-bit mantissa, then truncated toward zero.
TSize DrawnSize(TSize raster, TSize area);

// Which raster pixel each area pixel shows: the raster stretched nearest-neighbour into the
// rectangle (0, 0)-DrawnSize, white outside it; all white for an empty raster.
TPixelMaps PaintMaps(TSize raster, TSize area);

// The whole area as drawn by PaintMaps.
TRaster PaintPreviewArea(const TRaster& raster, TSize area);

}  // namespace picture
