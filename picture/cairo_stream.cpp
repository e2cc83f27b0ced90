#include "picture/cairo_stream.h"

#include "picture/export_error.h"
#include "picture/module_outline.h"
#include "picture/raster.h"

namespace picture {

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void CheckCairo(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw TExportError(std::string("cairo error: ") + cairo_status_to_string(status));
  }
}

namespace {

void DrawVectorSymbol(cairo_t* cairo, const TRaster& modules, double unit) {
  // The quiet zone is part of the symbol: on a dark page it must still be light. Painted rather
  // than drawn as a square, which would be rounded a little inside the page.
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  cairo_scale(cairo, unit, unit);

  for (const TLoop& loop : DarkOutline(modules)) {
    cairo_move_to(cairo, loop.front().X, loop.front().Y);
    for (std::size_t i = 1; i < loop.size(); ++i) cairo_line_to(cairo, loop[i].X, loop[i].Y);
    cairo_close_path(cairo);
  }
  cairo_set_source_rgb(cairo, 0, 0, 0);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cairo);
}

}  // namespace

std::string VectorDocument(TVectorSurfaceMaker make, void (*prepare)(cairo_surface_t*),
                           const TRaster& modules, double unit) {
  std::string bytes;
  cairo_surface_t* surface =
      make(AppendToString, &bytes, modules.Width * unit, modules.Height * unit);
  prepare(surface);
  cairo_t* cairo = cairo_create(surface);
  DrawVectorSymbol(cairo, modules, unit);
  cairo_status_t status = cairo_status(cairo);
  cairo_destroy(cairo);
  // Finishing writes the end of the document and reports what went wrong while drawing.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  CheckCairo(status);
  return bytes;
}

}  // namespace picture
