/*
 * Lays a square symbol out in whole pixels per module, then maps each picture pixel back to its
 * module.
 */
#include "picture/whole_pixel_layout.h"

namespace picture {
namespace {

std::vector<int> AxisMap(int modules, const TWholePixelLayout& layout) {
  // Pixels that no module covers keep kWhitePixel and form the margin.
  std::vector<int> map(static_cast<std::size_t>(layout.Side), kWhitePixel);
  for (int i = 0; i < modules * layout.ModulePixels; ++i) {
    map[static_cast<std::size_t>(layout.Offset + i)] = i / layout.ModulePixels;
  }
  return map;
}

}  // namespace

TWholePixelLayout ModulePixelsLayout(int modules, int modulePixels) {
  return {modulePixels, modules * modulePixels, 0};
}

std::optional<TWholePixelLayout> FittedLayout(int modules, int side) {
  if (modules < 1 || side < modules) return std::nullopt;
  const int modulePixels = side / modules;
  // 21 modules in 89 pixels: 4 pixels each cover 84, leaving 5, so 2 go before and 3 after.
  return TWholePixelLayout{modulePixels, side, (side - modules * modulePixels) / 2};
}

TPixelMaps WholePixelMaps(int modules, const TWholePixelLayout& layout) {
  std::vector<int> axis = AxisMap(modules, layout);
  return {axis, axis};
}

}  // namespace picture
