#include "picture/pdf_file.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "picture/export_error.h"
#include "picture/module_outline.h"
#include "picture/vector_size.h"

namespace picture {
namespace {

constexpr char kCreator[] = "Selvar QR Code";

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void CheckCairo(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw TExportError(std::string("cairo error: ") + cairo_status_to_string(status));
  }
}

// cairo's form of a date, ISO 8601 in UTC, of seconds since 1970; empty when it has none.
std::string Iso8601Date(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (::gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc));
}

void SetSource(cairo_t* cairo, TColour colour) {
  cairo_set_source_rgb(cairo, colour.R / 255.0, colour.G / 255.0, colour.B / 255.0);
}

void DrawSymbol(cairo_t* cairo, const TRaster& modules, double unit, TColour dark, TColour light) {
  // The quiet zone is part of the symbol: on a dark page it must still be light. Painted rather
  // than drawn as a square, which would be rounded a little inside the page.
  SetSource(cairo, light);
  cairo_paint(cairo);
  cairo_scale(cairo, unit, unit);
  for (const TLoop& loop : DarkOutline(modules)) {
    cairo_move_to(cairo, loop.front().X, loop.front().Y);
    for (std::size_t i = 1; i < loop.size(); ++i) cairo_line_to(cairo, loop[i].X, loop[i].Y);
    cairo_close_path(cairo);
  }
  SetSource(cairo, dark);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cairo);
}

}  // namespace

std::string PdfBytes(const TRaster& modules, double moduleMm, std::optional<long long> created,
                     TColour dark, TColour light) {
  const double unit = ModulePoints(moduleMm);
  std::string bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendToString, &bytes, modules.Width * unit, modules.Height * unit);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, kCreator);
  // cairo dates a document when it makes it, unless it is given a date; an empty one leaves the
  // date out, so that the same symbol always gives the same bytes.
  const std::string date = created ? Iso8601Date(*created) : std::string();
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  cairo_t* cairo = cairo_create(surface);
  DrawSymbol(cairo, modules, unit, dark, light);
  cairo_status_t status = cairo_status(cairo);
  cairo_destroy(cairo);
  // Finishing writes the end of the document and reports what went wrong while drawing.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  CheckCairo(status);
  return bytes;
}

std::optional<long long> SourceDateEpoch() {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return seconds;
}

}  // namespace picture
