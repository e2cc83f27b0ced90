/*
 * Stretches a raster by picking one source pixel for each destination pixel. StretchDraw asks
 * NearestNeighbourMap for the source column and row of each visible destination index, then copies
 * pixels row by row, reusing the row above where the source row repeats. The destination must
 * already have its size and background, since it is only painted over.
 */
#include "app/core/stretch_draw.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace app {

std::vector<int> NearestNeighbourMap(int sourceSize, int destinationSize, int count) {
  assert(sourceSize > 0 && destinationSize > 0 && count >= 0);
  std::vector<int> map(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The product is taken in 64 bits so that large sizes cannot overflow before the division.
    map[i] = static_cast<int>(std::int64_t{i} * sourceSize / destinationSize);
  }
  return map;
}

void StretchDraw(const TRaster& source, TRaster& destination, int width, int height) {
  if (source.Empty() || width < 1 || height < 1) return;
  // Clipping limits only how many pixels are drawn; the maps below still divide by the full width
  // and height, so a clipped picture is cut off, not squeezed.
  const int columns = std::min(width, destination.Width);
  const int rows = std::min(height, destination.Height);
  if (columns < 1 || rows < 1) return;

  // Byte offset of each destination column's source pixel, worked out once per picture.
  std::vector<int> sourceOffsets = NearestNeighbourMap(source.Width, width, columns);
  for (int& offset : sourceOffsets) offset *= kRgbSamples;
  const std::vector<int> sourceRows = NearestNeighbourMap(source.Height, height, rows);
  const std::size_t rowBytes = static_cast<std::size_t>(columns) * kRgbSamples;

  for (int y = 0; y < rows; ++y) {
    std::uint8_t* out = destination.Row(y);
    // An enlargement repeats each source row; the row already drawn above is the same.
    if (y > 0 && sourceRows[y] == sourceRows[y - 1]) {
      std::memcpy(out, destination.Row(y - 1), rowBytes);
      continue;
    }
    const std::uint8_t* in = source.Row(sourceRows[y]);
    for (const int offset : sourceOffsets) {
      out[0] = in[offset];
      out[1] = in[offset + 1];
      out[2] = in[offset + 2];
      out += kRgbSamples;
    }
  }
}

}  // namespace app
