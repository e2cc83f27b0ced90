/*
 * Draws a symbol with a logo as a one-page PDF through cairo and returns the document as a string.
 * LogoPdfBytes sets up the page, paints it light, scales the context so that one unit is one
 * module, and then layers the logo, the light squares of the kept patterns, the dark modules and
 * the caption's ink. That order matters, because each layer covers the one before. Cairo keeps its
 * first error in the context or surface, so the status is examined once at the end, whereas SVG
 * failures are thrown midway.
 */
#include "logo/logo_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <ctime>

#include "logo/logo_picture.h"
#include "logo/svg_library.h"
#include "picture/export_error.h"
#include "picture/module_outline.h"
#include "picture/pdf_file.h"
#include "picture/vector_size.h"

namespace logo {
namespace {

constexpr char kCreator[] = "Selvar QR Code";
constexpr int kRgbaSamples = 4;
constexpr int kAlpha = 3;

// Cairo calls this with successive pieces of the document. The closure is the string in
// LogoPdfBytes, which has to outlive the surface.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Seconds since 1970 in UTC: 0 gives 1970-01-01T00:00:00Z. A time whose year gmtime_r cannot
// represent gives an empty string.
std::string Iso8601Date(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (::gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc));
}

void SetSource(cairo_t* cairo, picture::TColour colour) {
  cairo_set_source_rgb(cairo, colour.R / 255.0, colour.G / 255.0, colour.B / 255.0);
}

// The logo's pixels as a cairo image (premultiplied ARGB in the machine's byte order).
cairo_surface_t* ImageOf(const TRgbaImage& pixels) {
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.Width, pixels.Height);
  unsigned char* data = cairo_image_surface_get_data(image);
  // Cairo could not make the image. The surface in its error state is still returned: using it as
  // a source puts the error on the context, where the final status check finds it.
  if (data == nullptr) return image;
  cairo_surface_flush(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < pixels.Height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < pixels.Width; ++x) {
      const std::uint8_t* pixel =
          pixels.Rgba.data() + (std::size_t(y) * pixels.Width + x) * kRgbaSamples;
      const std::uint32_t alpha = pixel[kAlpha];
      std::uint32_t argb = alpha << 24;
      // Premultiplies with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100. The result
      // cannot exceed alpha, as cairo's format requires. The shifts put red at 16, green at 8 and
      // blue at 0.
      for (int c = 0; c < 3; ++c) argb |= ((pixel[c] * alpha + 127) / 255) << (16 - 8 * c);
      row[x] = argb;
    }
  }
  // Cairo has to be told that the memory was written behind its back, or it may go on using an
  // older copy.
  cairo_surface_mark_dirty(image);
  return image;
}

// The logo in the box, in module units.
void DrawLogo(cairo_t* cairo, int quietZone, const TLogoArea& area, const TLogoImage& logo) {
  const double left = quietZone + area.Box.Left;
  const double top = quietZone + area.Box.Top;
  if (logo.Kind == TLogoKind::kSvg) {
    // librsvg fits the drawing into the viewport with its aspect kept, centred, as paths.
    const TRsvgHandle handle = SvgHandle(logo.Bytes);
    const RsvgRectangle viewport{left, top, double(area.Box.Width), double(area.Box.Height)};
    GError* error = nullptr;
    if (!Rsvg<decltype(::rsvg_handle_render_document)>("rsvg_handle_render_document")(
            handle.get(), cairo, &viewport, &error)) {
      // Frees error and throws; the handle is released on the way out, and the context is left to
      // the caller.
      RefuseSvg(error);
    }
    return;
  }
  // Works in modules, not pixels: a logo of aspect 3 in a 9 x 9 box becomes 9 x 3, placed 3
  // modules down.
  const TFittedLogo fitted = FitLogo(area.Box.Width, area.Box.Height, logo.Aspect());
  cairo_surface_t* image = ImageOf(logo.Pixels);
  cairo_save(cairo);
  // Translating before scaling keeps the offset in module units. The scale then maps image pixels
  // to modules, for example 9 / 300 = 0.03 for 300 pixels across 9 modules.
  cairo_translate(cairo, left + fitted.Left, top + fitted.Top);
  cairo_scale(cairo, fitted.Width / logo.Pixels.Width, fitted.Height / logo.Pixels.Height);
  cairo_set_source_surface(cairo, image, 0, 0);
  cairo_paint(cairo);
  // Returns to plain module units, which the layers drawn next rely on.
  cairo_restore(cairo);
  cairo_surface_destroy(image);
}

// The patterns kept in the box, and their ring, light over the logo.
void DrawKeptLight(cairo_t* cairo, int quietZone, const TLogoArea& area, picture::TColour light) {
  const TModuleRect& box = area.Box;
  for (int y = box.Top; y < box.Top + box.Height; ++y) {
    for (int x = box.Left; x < box.Left + box.Width; ++x) {
      // Coordinates in area count from the symbol's corner, so the quiet zone is added just for
      // drawing. The squares gather in one path and are filled together.
      if (area.At(x, y) != TClearModule::kLogo)
        cairo_rectangle(cairo, quietZone + x, quietZone + y, 1, 1);
    }
  }
  SetSource(cairo, light);
  cairo_fill(cairo);
}

// Whatever is dark in modules is drawn over the logo, so the logo's area must have been cleared in
// the raster beforehand.
void DrawDarkModules(cairo_t* cairo, const picture::TRaster& modules, picture::TColour dark) {
  for (const picture::TLoop& loop : picture::DarkOutline(modules)) {
    cairo_move_to(cairo, loop.front().X, loop.front().Y);
    for (std::size_t i = 1; i < loop.size(); ++i) cairo_line_to(cairo, loop[i].X, loop[i].Y);
    cairo_close_path(cairo);
  }
  SetSource(cairo, dark);
  // Under the winding rule a hole stays open when its loop runs against the loop around it, so the
  // result depends on the directions DarkOutline gives.
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cairo);
}

// The band's ink in dark, its top at the symbol's bottom edge.
void DrawBandInk(cairo_t* cairo, const picture::TCaptionBand& band, double top,
                 picture::TColour dark) {
  if (band.Empty() || band.Ink.Empty()) return;
  // Verbs and points are separate lists, and this index walks the points: a move or a line uses
  // one, a curve three and a close none. Move, line, curve, close thus uses 1 + 1 + 3 = 5 points,
  // and Points must hold as many as the verbs ask for.
  std::size_t point = 0;
  for (const picture::TPathVerb verb : band.Ink.Verbs) {
    const picture::TPathPoint* at = band.Ink.Points.data() + point;
    switch (verb) {
      case picture::TPathVerb::kMoveTo:
        // Just y is shifted: the band's x already counts from the picture's left edge.
        cairo_move_to(cairo, at->X, top + at->Y);
        ++point;
        break;
      case picture::TPathVerb::kLineTo:
        cairo_line_to(cairo, at->X, top + at->Y);
        ++point;
        break;
      case picture::TPathVerb::kCurveTo:
        cairo_curve_to(cairo, at[0].X, top + at[0].Y, at[1].X, top + at[1].Y, at[2].X,
                       top + at[2].Y);
        point += 3;
        break;
      case picture::TPathVerb::kClosePath:
        cairo_close_path(cairo);
        break;
    }
  }
  SetSource(cairo, dark);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cairo);
}

}  // namespace

void DrawLogoInModules(cairo_t* cairo, int quietZone, const TLogoArea& area, const TLogoImage& logo,
                       picture::TColour light) {
  DrawLogo(cairo, quietZone, area, logo);
  DrawKeptLight(cairo, quietZone, area, light);
}

std::string LogoPdfBytes(const picture::TRaster& modules, int quietZone, const TLogoArea& area,
                         const TLogoImage& logo, const picture::TPictureOptions& options,
                         const picture::TCaptionBand& band) {
  // Points per module. The page size is given in points, before the scale below makes modules the
  // unit.
  const double unit = picture::ModulePoints(options.ModuleMm);
  std::string bytes;
  const double height = modules.Height + (band.Empty() ? 0 : band.Height);
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendToString, &bytes, modules.Width * unit, height * unit);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, kCreator);
  const std::optional<long long> created = picture::SourceDateEpoch();
  const std::string date = created ? Iso8601Date(*created) : std::string();
  // Set whether or not a date was given: left alone, cairo would write the current time, and equal
  // input would give different files.
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  cairo_t* cairo = cairo_create(surface);
  SetSource(cairo, options.Light);
  cairo_paint(cairo);
  cairo_scale(cairo, unit, unit);
  try {
    DrawLogoInModules(cairo, quietZone, area, logo, options.Light);
  } catch (...) {
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    throw;
  }
  DrawDarkModules(cairo, modules, options.Dark);
  DrawBandInk(cairo, band, modules.Height, options.Dark);
  // Read before the context is destroyed, as drawing errors are recorded there.
  cairo_status_t status = cairo_status(cairo);
  cairo_destroy(cairo);
  // Finishing writes the rest of the document, so bytes is complete only after this, and errors
  // from writing show up in the surface's status just below.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw picture::TExportError(std::string("cairo error: ") + cairo_status_to_string(status));
  }
  return bytes;
}

}  // namespace logo
