#include "picture/svg_file.h"

#include <cairo-svg.h>

#include "picture/cairo_stream.h"
#include "picture/vector_size.h"

namespace picture {

std::string SvgBytes(const TRaster& modules, double moduleMm) {
  return VectorDocument(
      cairo_svg_surface_create_for_stream,
      // Points are a physical unit: viewers and printers show the symbol at its size.
      [](cairo_surface_t* surface) {
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
      },
      modules, ModulePoints(moduleMm));
}

}  // namespace picture
