#include "app/core/export_picture.h"

#include <utility>

#include "app/core/paint_area.h"
#include "app/core/stretch_draw.h"

namespace app {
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

}  // namespace

TSize ExportSize(int textLength) {
  for (const TSizeStep& step : kSizeSteps) {
    if (textLength >= step.MinTextLength) return {step.Side, step.Side};
  }
  return kPaintAreaSize;
}

void ResizeBitmap(TRaster& bitmap, int width, int height) {
  TRaster stretched = WhiteRaster(width, height);
  StretchDraw(bitmap, stretched, width, height);
  bitmap = std::move(stretched);
}

TRaster ExportPicture(const TRaster& preview, int textLength) {
  TRaster picture = PaintPreviewArea(preview, kPaintAreaSize);
  const TSize size = ExportSize(textLength);
  if (size != kPaintAreaSize) ResizeBitmap(picture, size.Width, size.Height);
  return picture;
}

}  // namespace app
