/*
 * Stretches a picture by table lookup, one table for columns and one for rows, with no blending of
 * colours. StretchMap builds a table for one axis, and Compose folds two tables into one so that
 * the pixels are copied only once. TMappedScanlines turns the column table into runs when it is
 * constructed, then draws each requested row from them into a single buffer. MapPicture collects
 * those rows into a complete raster.
 */
#include "picture/nearest_neighbour.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>

namespace picture {
namespace {

using TColumnRun = TMappedScanlines::TColumnRun;

// White columns form runs too: columns {0, 0, 1, -1, -1} give {0, 2, 0}, {2, 1, 1} and {3, 2, -1}
// as start, length and source.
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

// in is the source row, or null for a row that stays white.
void DrawRow(const std::uint8_t* in, std::uint8_t* out, const std::vector<TColumnRun>& runs) {
  for (const TColumnRun& run : runs) {
    std::uint8_t* target = out + static_cast<std::size_t>(run.Start) * kRgbSamples;
    const std::size_t bytes = static_cast<std::size_t>(run.Length) * kRgbSamples;
    if (in == nullptr || run.Source == kWhitePixel) {
      std::memset(target, kWhiteSample, bytes);
      continue;
    }
    const std::uint8_t* pixel = in + static_cast<std::size_t>(run.Source) * kRgbSamples;
    if (pixel[0] == pixel[1] && pixel[1] == pixel[2]) {
      // Black, white or grey: the run is one byte value repeated, as the symbols always are.
      std::memset(target, pixel[0], bytes);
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
  for (int i = 0; i < destinationSize && i < drawnSize; ++i) {
    // The product is formed in 64 bits because it can exceed an int. As i stays below drawnSize,
    // the result stays below sourceSize: with 25 pixels drawn over 401, i = 16 gives 0, i = 17
    // gives 1 and i = 400 gives 24.
    map[i] = static_cast<int>(std::int64_t{i} * sourceSize / drawnSize);
  }
  return map;
}

std::vector<int> Compose(const std::vector<int>& outer, const std::vector<int>& inner) {
  std::vector<int> map(outer.size(), kWhitePixel);
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (outer[i] == kWhitePixel) continue;
    assert(outer[i] >= 0 && static_cast<std::size_t>(outer[i]) < inner.size());
    // A white entry of inner passes through unchanged: outer {0, 1, -1} over inner {5, -1} gives
    // {5, -1, -1}.
    map[i] = inner[static_cast<std::size_t>(outer[i])];
  }
  return map;
}

TPixelMaps Compose(const TPixelMaps& outer, const TPixelMaps& inner) {
  return {Compose(outer.Columns, inner.Columns), Compose(outer.Rows, inner.Rows)};
}

TRaster MapPicture(const TRaster& source, const TPixelMaps& maps) {
  TMappedScanlines rows(source, maps);
  TRaster picture;
  picture.Width = static_cast<int>(maps.Columns.size());
  picture.Height = static_cast<int>(maps.Rows.size());
  // Reserved, not sized: every byte is written once, by the copy of its row.
  picture.Rgb.reserve(picture.RowBytes() * static_cast<std::size_t>(picture.Height));
  for (int y = 0; y < picture.Height; ++y) {
    const std::uint8_t* row = rows.Row(y);
    // The row must be copied before the next call to Row, which may overwrite the same buffer.
    picture.Rgb.insert(picture.Rgb.end(), row, row + picture.RowBytes());
  }
  return picture;
}

// The runs are built from FMaps, not from the moved-from parameter, so FMaps must stay declared
// before FRuns.
TMappedScanlines::TMappedScanlines(const TRaster& source, TPixelMaps maps)
    : FSource(source),
      FMaps(std::move(maps)),
      FRuns(ColumnRuns(FMaps.Columns, source.Width)),
      FRow(FMaps.Columns.size() * kRgbSamples) {}

TSize TMappedScanlines::Size() const {
  return {static_cast<int>(FMaps.Columns.size()), static_cast<int>(FMaps.Rows.size())};
}

const std::uint8_t* TMappedScanlines::Row(int y) {
  assert(y >= 0 && static_cast<std::size_t>(y) < FMaps.Rows.size());
  const int sourceRow = FMaps.Rows[y];
  // FDrawnSourceRow starts at a value that is neither a source row nor kWhitePixel, so even a
  // white first row is drawn over the buffer's initial zeros.
  if (sourceRow != FDrawnSourceRow) {
    assert(sourceRow == kWhitePixel || (sourceRow >= 0 && sourceRow < FSource.Height));
    DrawRow(sourceRow == kWhitePixel ? nullptr : FSource.Row(sourceRow), FRow.data(), FRuns);
    FDrawnSourceRow = sourceRow;
  }
  return FRow.data();
}

}  // namespace picture
