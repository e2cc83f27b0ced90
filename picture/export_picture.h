#pragma once
// The picture that "Gravar" writes: the preview area as drawn, enlarged by the text's length.

#include "picture/nearest_neighbour.h"
#include "picture/raster.h"

namespace picture {

// JPEG quality of every exported picture.
constexpr int kExportJpegQuality = 100;

// Size of the export picture for a text of textLength UTF-16 code units: 1000 x 1000 above 1500,
// 800 x 800 from 1001, 600 x 600 from 801, otherwise the preview area's size.
TSize ExportSize(int textLength);

// Replaces bitmap by a copy of itself stretched nearest-neighbour to width x height.
void ResizeBitmap(TRaster& bitmap, int width, int height);

// The preview area drawn from the preview raster, then resized to ExportSize(textLength): the
// same pixels as PaintPreviewArea followed by ResizeBitmap, made in one pass.
TRaster ExportPicture(const TRaster& preview, int textLength);
// Which preview pixel each column and row of ExportPicture(preview, textLength) shows.
TPixelMaps ExportMaps(const TRaster& preview, int textLength);
// The rows of ExportPicture(preview, textLength), drawn one at a time; preview must outlive them.
TMappedScanlines ExportScanlines(const TRaster& preview, int textLength);

}  // namespace picture
