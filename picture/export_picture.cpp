#include "picture/export_picture.h"

#include "picture/nearest_neighbour.h"
#include "picture/paint_area.h"

namespace picture {
namespace {

// Longer texts give denser symbols, so their pictures are enlarged to keep modules readable.
struct TSizeStep {
  int MinTextLength;
  int Side;
};

// Tested from the top; the first step whose MinTextLength is reached applies.
constexpr TSizeStep kSizeSteps[] = {
    {1501, 1000},
    {1001, 800},
    {801, 600},
};

TPixelMaps ResizeMaps(TSize from, TSize to) {
  return {StretchMap(from.Width, to.Width, to.Width),
          StretchMap(from.Height, to.Height, to.Height)};
}

}  // namespace

// Drawing the area and resizing it are both lookups per axis; their composition gives the resized
// picture without drawing the area first.
TPixelMaps ExportMaps(const TRaster& preview, int textLength) {
  const TPixelMaps paint = PaintMaps({preview.Width, preview.Height}, kPaintAreaSize);
  return Compose(ResizeMaps(kPaintAreaSize, ExportSize(textLength)), paint);
}

TSize ExportSize(int textLength) {
  for (const TSizeStep& step : kSizeSteps) {
    if (textLength >= step.MinTextLength) return {step.Side, step.Side};
  }
  return kPaintAreaSize;
}

void ResizeBitmap(TRaster& bitmap, int width, int height) {
  bitmap = MapPicture(bitmap, ResizeMaps({bitmap.Width, bitmap.Height}, {width, height}));
}

TRaster ExportPicture(const TRaster& preview, int textLength) {
  return MapPicture(preview, ExportMaps(preview, textLength));
}

TMappedScanlines ExportScanlines(const TRaster& preview, int textLength) {
  return TMappedScanlines(preview, ExportMaps(preview, textLength));
}

}  // namespace picture
