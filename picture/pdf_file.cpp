#include "picture/pdf_file.h"

#include <cairo-pdf.h>

#include "picture/cairo_stream.h"
#include "picture/vector_size.h"

namespace picture {

std::string PdfBytes(const TRaster& modules, double moduleMm) {
  return VectorDocument(
      cairo_pdf_surface_create_for_stream,
      [](cairo_surface_t* surface) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Selvar QR Code");
      },
      modules, ModulePoints(moduleMm));
}

}  // namespace picture
