#include "picture/png_file.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

#include "picture/cairo_stream.h"

namespace picture {
namespace {

// An A8 surface is written as 8-bit grey, its alpha as the grey level.
constexpr unsigned char kLightLevel = 0xFF;
constexpr unsigned char kDarkLevel = 0x00;

}  // namespace

std::string PngBytes(const TRaster& modules, const TWholePixelLayout& layout) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_A8, layout.Side, layout.Side), cairo_surface_destroy);
  CheckCairo(cairo_surface_status(surface.get()));
  // Whole-pixel squares need no drawing engine: each picture row repeats one row of modules, so
  // rows are filled straight into the surface's memory and handed back to cairo to encode.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get()));
  const auto side = static_cast<std::size_t>(layout.Side);
  std::fill(data, data + stride * side, kLightLevel);
  const int unit = layout.ModulePixels;
  for (int y = 0; y < modules.Height; ++y) {
    unsigned char* first = data + static_cast<std::size_t>(layout.Offset + y * unit) * stride;
    const std::uint8_t* row = modules.Row(y);
    for (int x = 0; x < modules.Width; ++x) {
      if (row[static_cast<std::size_t>(x) * kRgbSamples] == kBlackSample) {
        std::fill_n(first + layout.Offset + x * unit, unit, kDarkLevel);
      }
    }
    for (int copy = 1; copy < unit; ++copy) std::copy_n(first, side, first + copy * stride);
  }
  cairo_surface_mark_dirty(surface.get());

  std::string bytes;
  CheckCairo(cairo_surface_write_to_png_stream(surface.get(), AppendToString, &bytes));
  return bytes;
}

}  // namespace picture
