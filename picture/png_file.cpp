#include "picture/png_file.h"

#include <cairo.h>

#include <memory>

#include "picture/cairo_stream.h"

namespace picture {
namespace {

// A one-bit surface is the least to draw on; cairo writes an opaque (set) bit as white grey and a
// clear one as black.
constexpr double kOpaque = 1;

}  // namespace

std::string PngBytes(const TRaster& modules, const TWholePixelLayout& layout) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_A1, layout.Side, layout.Side), cairo_surface_destroy);
  CheckCairo(cairo_surface_status(surface.get()));
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()),
                                                                 cairo_destroy);
  cairo_set_antialias(cairo.get(), CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cairo.get(), 0, 0, 0, kOpaque);
  cairo_paint(cairo.get());

  // Each run of dark modules in a row is one rectangle of whole pixels.
  const int unit = layout.ModulePixels;
  for (int y = 0; y < modules.Height; ++y) {
    const std::uint8_t* row = modules.Row(y);
    for (int x = 0; x < modules.Width;) {
      if (row[static_cast<std::size_t>(x) * kRgbSamples] != kBlackSample) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < modules.Width && row[static_cast<std::size_t>(x) * kRgbSamples] == kBlackSample) {
        ++x;
      }
      cairo_rectangle(cairo.get(), layout.Offset + start * unit, layout.Offset + y * unit,
                      (x - start) * unit, unit);
    }
  }
  cairo_set_operator(cairo.get(), CAIRO_OPERATOR_CLEAR);
  cairo_fill(cairo.get());
  CheckCairo(cairo_status(cairo.get()));

  std::string bytes;
  CheckCairo(cairo_surface_write_to_png_stream(surface.get(), AppendToString, &bytes));
  return bytes;
}

}  // namespace picture
