/*
 * Finds where each encoded module lies in a written picture, samples the picture there and words
 * any difference. A placement holds the encoded modules and, for raster pictures, their pixel
 * spans; CentrePixels turns spans into sampling points, SampledModules makes one byte of each
 * point, and ModuleDifference compares those bytes with the placement. Sampled and skipped modules
 * are both stored row by row, so one index serves both. ModulesPicture draws such bytes as a fresh
 * picture with a light margin.
 */
#include "verify/module_check.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "picture/export_picture.h"
#include "picture/nearest_neighbour.h"

namespace verify {
namespace {

constexpr std::uint8_t kMidGrey = 128;
constexpr std::uint8_t kDarkPixel = 0;
constexpr std::uint8_t kLightPixel = 255;

// Looks at the first sample of the pixel only, which is enough while modules are pure black or
// white.
bool EncodedDark(const picture::TRaster& modules, int x, int y) {
  return modules.Row(y)[static_cast<std::size_t>(x) * picture::kRgbSamples] ==
         picture::kBlackSample;
}

}  // namespace

std::vector<TModuleSpan> LayoutSpans(int modules, const picture::TWholePixelLayout& layout) {
  std::vector<TModuleSpan> spans(static_cast<std::size_t>(modules));
  for (int m = 0; m < modules; ++m) {
    // With Offset 10 and ModulePixels 4, module 0 covers [10, 14) and module 2 covers [18, 22).
    spans[m] = {layout.Offset + m * layout.ModulePixels,
                layout.Offset + (m + 1) * layout.ModulePixels};
  }
  return spans;
}

std::vector<TModuleSpan> MapSpans(int modules, const std::vector<int>& map) {
  std::vector<TModuleSpan> spans(static_cast<std::size_t>(modules));
  std::vector<bool> seen(static_cast<std::size_t>(modules), false);
  for (int pixel = 0; pixel < static_cast<int>(map.size()); ++pixel) {
    const int module = map[pixel];
    // Must come before the indexing below: neither a white pixel nor a module past the count has
    // an entry in spans.
    if (module == picture::kWhitePixel || module >= modules) continue;
    // Begin is set at a module's first pixel only, while End moves on with each: a module shown by
    // pixels 3, 4 and 5 gets [3, 6).
    if (!seen[module]) spans[module].Begin = pixel;
    seen[module] = true;
    spans[module].End = pixel + 1;
  }
  return spans;
}

TModulePlacement PicturePlacement(picture::TRaster modules,
                                  const picture::TPictureOptions& options) {
  TModulePlacement placement;
  if (!picture::IsVector(options.Format)) {
    if (const std::optional<picture::TWholePixelLayout> layout =
            picture::RasterLayout(modules.Width, options)) {
      placement.Columns = LayoutSpans(modules.Width, *layout);
      // One layout serves both axes, computed from the width, so the modules are taken to be
      // square. Without a layout both lists stay empty.
      placement.Rows = placement.Columns;
    }
  }
  // Moved last, because the width is still read above.
  placement.Modules = std::move(modules);
  return placement;
}

TModulePlacement ExportPlacement(const picture::TRaster& preview, int textLength) {
  const picture::TPixelMaps maps = picture::ExportMaps(preview, textLength);
  return {preview, MapSpans(preview.Width, maps.Columns), MapSpans(preview.Height, maps.Rows), {}};
}

std::vector<int> CentrePixels(const std::vector<TModuleSpan>& spans, int shrink) {
  std::vector<int> centres(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // The span [10, 14) gives 24 / 2 = 12, and 24 / 4 = 6 in a picture shrunk by 2. Dividing once
    // avoids rounding twice.
    centres[i] = (spans[i].Begin + spans[i].End) / (2 * shrink);
  }
  return centres;
}

std::vector<std::uint8_t> SampledModules(const TGreyPicture& picture,
                                         const std::vector<int>& columns,
                                         const std::vector<int>& rows) {
  std::vector<std::uint8_t> sampled;
  // An empty picture has no pixel to clamp to, so the result is empty too.
  if (picture.Width < 1 || picture.Height < 1) return sampled;
  sampled.reserve(columns.size() * rows.size());
  for (const int row : rows) {
    const std::uint8_t* pixels =
        picture.Pixels.data() +
        static_cast<std::size_t>(std::clamp(row, 0, picture.Height - 1)) * picture.Width;
    for (const int column : columns) {
      sampled.push_back(pixels[std::clamp(column, 0, picture.Width - 1)] < kMidGrey ? 1 : 0);
    }
  }
  return sampled;
}

// Without a difference the result is an empty string. sampled needs an entry for each module of
// the placement, in the same row by row order.
std::string ModuleDifference(const std::vector<std::uint8_t>& sampled,
                             const TModulePlacement& placement) {
  const picture::TRaster& modules = placement.Modules;
  std::size_t differing = 0;
  std::string first;
  for (int y = 0; y < modules.Height; ++y) {
    for (int x = 0; x < modules.Width; ++x) {
      const std::size_t index = static_cast<std::size_t>(y) * modules.Width + x;
      if (!placement.Skipped.empty() && placement.Skipped[index]) continue;
      const bool dark = EncodedDark(modules, x, y);
      if ((sampled[index] != 0) == dark) continue;
      // Each difference is counted but only the first is described, with column and row from 1. As
      // the two disagree, the picture shows the opposite of dark.
      if (differing++ == 0) {
        first = "the module at column " + std::to_string(x + 1) + ", row " + std::to_string(y + 1) +
                " is " + (dark ? "light" : "dark") + " where " + (dark ? "dark" : "light") +
                " was encoded";
      }
    }
  }
  if (differing == 0) return {};
  return "its modules differ from those encoded (" + std::to_string(differing) + " of " +
         std::to_string(static_cast<std::size_t>(modules.Width) * modules.Height) + "; " + first +
         ")";
}

int QuietZoneOf(const picture::TRaster& modules) {
  const int side = std::min(modules.Width, modules.Height);
  // With four light modules around the symbol, (0, 0) to (3, 3) are light and (4, 4) is dark,
  // giving 4. A diagonal without a dark module gives 0.
  for (int i = 0; i < side; ++i) {
    if (EncodedDark(modules, i, i)) return i;
  }
  return 0;
}

TGreyPicture ModulesPicture(const std::vector<std::uint8_t>& modules, int side, int inset,
                            int pixelsPerModule, int margin) {
  // A side of 29 with inset 4 shows 21 modules; with margin 2 and 3 pixels a module the picture is
  // (21 + 4) * 3 = 75 pixels wide. An inset that leaves nothing gives only the margin.
  const int shown = std::max(0, side - 2 * inset);
  TGreyPicture picture;
  picture.Width = picture.Height = (shown + 2 * margin) * pixelsPerModule;
  picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height, kLightPixel);
  for (int y = 0; y < shown; ++y) {
    std::uint8_t* row = picture.Pixels.data() +
                        static_cast<std::size_t>((y + margin) * pixelsPerModule) * picture.Width;
    const std::uint8_t* module =
        modules.data() + static_cast<std::size_t>(y + inset) * side + inset;
    for (int x = 0; x < shown; ++x) {
      if (module[x] == 0) continue;
      std::fill_n(row + (x + margin) * pixelsPerModule, pixelsPerModule, kDarkPixel);
    }
    // The module's other rows of pixels are copies of its first.
    for (int copy = 1; copy < pixelsPerModule; ++copy) {
      std::copy_n(row, picture.Width, row + static_cast<std::size_t>(copy) * picture.Width);
    }
  }
  return picture;
}

}  // namespace verify
