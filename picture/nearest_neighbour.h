#pragma once
// Nearest-neighbour stretching, the only scaling the preview and the export use: every destination
// pixel takes the colour of one source pixel, so a black-and-white raster stays black and white.
// A stretch is a lookup per axis, which lets two stretches in a row be merged into one.

#include <vector>

#include "picture/raster.h"
#include "picture/scanlines.h"

namespace picture {

// Stands for "no source pixel: white" in a map.
constexpr int kWhitePixel = -1;

// Source pixel of each destination column and row; kWhitePixel where the destination stays white.
struct TPixelMaps {
  std::vector<int> Columns;
  std::vector<int> Rows;
};

// Map of one axis for sourceSize pixels stretched over the first drawnSize of destinationSize:
// index i < drawnSize takes floor(i * sourceSize / drawnSize), the rest (and everything, when
// sourceSize or drawnSize is 0) is kWhitePixel.
std::vector<int> StretchMap(int sourceSize, int drawnSize, int destinationSize);

// The map that applies inner first and then outer: result[i] = inner[outer[i]].
std::vector<int> Compose(const std::vector<int>& outer, const std::vector<int>& inner);
TPixelMaps Compose(const TPixelMaps& outer, const TPixelMaps& inner);

// The picture of maps.Columns.size() x maps.Rows.size() whose pixel (x, y) is source pixel
// (maps.Columns[x], maps.Rows[y]), or white when either is kWhitePixel.
TRaster MapPicture(const TRaster& source, const TPixelMaps& maps);

// The rows of MapPicture(source, maps), each drawn only when asked for, into one row of memory that
// stays in the cache; a row that takes the same source row as the one before is not drawn again.
// source must outlive the object.
class TMappedScanlines final : public TScanlines {
 public:
  TMappedScanlines(const TRaster& source, TPixelMaps maps);

  TSize Size() const override;
  const std::uint8_t* Row(int y) override;

  // Consecutive destination columns that take the same source column.
  struct TColumnRun {
    int Start;
    int Length;
    int Source;
  };

 private:
  static constexpr int kNothingDrawn = kWhitePixel - 1;

  const TRaster& FSource;
  TPixelMaps FMaps;
  std::vector<TColumnRun> FRuns;  // worked out once: an enlargement repeats every source column
  std::vector<std::uint8_t> FRow;
  int FDrawnSourceRow = kNothingDrawn;
};

}  // namespace picture
