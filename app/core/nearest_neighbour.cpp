/*
 * Scales and places pictures through index maps: for each destination column or row, a map holds
 * the source index to copy, or kWhitePixel where the picture stays white. StretchMap makes the map
 * of one axis, Compose chains two maps so that two steps cost a single drawing, and MapPicture
 * draws the outcome, with the columns grouped into runs and repeated rows copied. Index ranges are
 * checked by asserts alone, so a map must belong to the source it is used with.
 */
#include "app/core/nearest_neighbour.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace app {
namespace {

// Consecutive destination columns that take the same source column.
struct TColumnRun {
  int Start;
  int Length;
  int Source;
};

// Columns {0, 0, 1} give the runs {0, 2, 0} and {2, 1, 1}. White columns form runs too, which
// DrawRow skips.
std::vector<TColumnRun> ColumnRuns(const std::vector<int>& columns,
                                   [[maybe_unused]] int sourceWidth) {
  std::vector<TColumnRun> runs;
  for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
    assert(columns[x] == kWhitePixel || (columns[x] >= 0 && columns[x] < sourceWidth));
    if (!runs.empty() && runs.back().Source == columns[x]) {
      ++runs.back().Length;
    } else {
      runs.push_back({x, 1, columns[x]});
    }
  }
  return runs;
}

void DrawRow(const std::uint8_t* in, std::uint8_t* out, const std::vector<TColumnRun>& runs) {
  for (const TColumnRun& run : runs) {
    if (run.Source == kWhitePixel) continue;  // the picture starts white
    const std::uint8_t* pixel = in + static_cast<std::size_t>(run.Source) * kRgbSamples;
    std::uint8_t* target = out + static_cast<std::size_t>(run.Start) * kRgbSamples;
    if (pixel[0] == pixel[1] && pixel[1] == pixel[2]) {
      // Black, white or grey: the run is one byte value repeated, as the symbols always are.
      std::memset(target, pixel[0], static_cast<std::size_t>(run.Length) * kRgbSamples);
    } else {
      for (int i = 0; i < run.Length; ++i, target += kRgbSamples) {
        std::memcpy(target, pixel, kRgbSamples);
      }
    }
  }
}

}  // namespace

std::vector<int> StretchMap(int sourceSize, int drawnSize, int destinationSize) {
  assert(sourceSize >= 0 && drawnSize >= 0 && destinationSize >= 0);
  std::vector<int> map(static_cast<std::size_t>(destinationSize), kWhitePixel);
  if (sourceSize == 0 || drawnSize == 0) return map;
  // Entries from drawnSize on stay white, and a drawnSize beyond the destination is clipped.
  // Source size 3 drawn over 5 gives 0, 0, 1, 1, 2.
  for (int i = 0; i < destinationSize && i < drawnSize; ++i) {
    map[i] = static_cast<int>(std::int64_t{i} * sourceSize / drawnSize);
  }
  return map;
}

// outer is the later step: its entries index inner's destination, and the result has outer's size.
// White in either map ends up white.
std::vector<int> Compose(const std::vector<int>& outer, const std::vector<int>& inner) {
  std::vector<int> map(outer.size(), kWhitePixel);
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (outer[i] == kWhitePixel) continue;
    assert(outer[i] >= 0 && static_cast<std::size_t>(outer[i]) < inner.size());
    map[i] = inner[static_cast<std::size_t>(outer[i])];
  }
  return map;
}

TPixelMaps Compose(const TPixelMaps& outer, const TPixelMaps& inner) {
  return {Compose(outer.Columns, inner.Columns), Compose(outer.Rows, inner.Rows)};
}

TRaster MapPicture(const TRaster& source, const TPixelMaps& maps) {
  TRaster picture =
      WhiteRaster(static_cast<int>(maps.Columns.size()), static_cast<int>(maps.Rows.size()));
  // Worked out once per picture; an enlargement repeats every source column and row.
  const std::vector<TColumnRun> runs = ColumnRuns(maps.Columns, source.Width);
  for (int y = 0; y < picture.Height; ++y) {
    const int sourceRow = maps.Rows[y];
    if (sourceRow == kWhitePixel) continue;
    assert(sourceRow >= 0 && sourceRow < source.Height);
    // sourceRow is not white here, so the row above was drawn from the same source row and is
    // complete.
    if (y > 0 && sourceRow == maps.Rows[y - 1]) {
      std::memcpy(picture.Row(y), picture.Row(y - 1), picture.RowBytes());
    } else {
      DrawRow(source.Row(sourceRow), picture.Row(y), runs);
    }
  }
  return picture;
}

}  // namespace app
