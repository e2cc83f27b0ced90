#include "picture/caption_band.h"

#include <cairo.h>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include "picture/export_error.h"

namespace picture {
namespace {

// Thousandths of a module: a micrometre at a module of a millimetre, far below any printer's dot.
constexpr int kPathDecimals = 3;
constexpr int kOpaque = 255;

void AppendNumber(std::string& text, double value) {
  // "-0" would read the same, but a rounded zero written one way keeps the bytes the same.
  if (std::fabs(value) < 0.0005) value = 0;
  std::array<char, 32> digits;
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                          std::chars_format::fixed, kPathDecimals);
  std::string_view number(digits.data(), static_cast<std::size_t>(end - digits.data()));
  while (number.back() == '0') number.remove_suffix(1);
  if (number.back() == '.') number.remove_suffix(1);
  text += number;
}

int PointsOf(TPathVerb verb) {
  switch (verb) {
    case TPathVerb::kCurveTo:
      return 3;
    case TPathVerb::kClosePath:
      return 0;
    case TPathVerb::kMoveTo:
    case TPathVerb::kLineTo:
      break;
  }
  return 1;
}

// path in SVG's syntax (each verb's letter before its points) or PDF's (the operator after them).
std::string PathText(const TVectorPath& path, double top, bool svg) {
  constexpr char kSvgLetters[] = "MLCZ";
  constexpr char kPdfOperators[] = "mlch";
  std::string text;
  std::size_t point = 0;
  for (const TPathVerb verb : path.Verbs) {
    const auto index = static_cast<std::size_t>(verb);
    if (svg) text += kSvgLetters[index];
    for (int k = 0; k < PointsOf(verb); ++k, ++point) {
      if (svg && k > 0) text += ' ';
      AppendNumber(text, path.Points[point].X);
      text += ' ';
      AppendNumber(text, path.Points[point].Y + top);
      if (!svg) text += ' ';
    }
    if (!svg) {
      text += kPdfOperators[index];
      text += '\n';
    }
  }
  return text;
}

struct TSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct TContextDeleter {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

std::uint8_t Blend(std::uint8_t dark, std::uint8_t light, unsigned ink) {
  return static_cast<std::uint8_t>((dark * ink + light * (kOpaque - ink) + kOpaque / 2) / kOpaque);
}

}  // namespace

int BandPixels(const TCaptionBand& band, double unitPixels) {
  return band.Empty() ? 0 : static_cast<int>(std::ceil(band.Height * unitPixels));
}

std::string SvgPathData(const TVectorPath& path, double top) {
  return PathText(path, top, true);
}

std::string PdfPathOperators(const TVectorPath& path, double top) {
  return PathText(path, top, false);
}

void AddPath(cairo_t* cairo, const TVectorPath& path, double top) {
  std::size_t point = 0;
  for (const TPathVerb verb : path.Verbs) {
    const TPathPoint* at = path.Points.data() + point;
    switch (verb) {
      case TPathVerb::kMoveTo:
        cairo_move_to(cairo, at->X, top + at->Y);
        break;
      case TPathVerb::kLineTo:
        cairo_line_to(cairo, at->X, top + at->Y);
        break;
      case TPathVerb::kCurveTo:
        cairo_curve_to(cairo, at[0].X, top + at[0].Y, at[1].X, top + at[1].Y, at[2].X,
                       top + at[2].Y);
        break;
      case TPathVerb::kClosePath:
        cairo_close_path(cairo);
        break;
    }
    point += static_cast<std::size_t>(PointsOf(verb));
  }
}

TRaster WithBand(TRaster picture, const TCaptionBand& band, double unitPixels, TColour dark,
                 TColour light) {
  const int rows = BandPixels(band, unitPixels);
  if (rows == 0) return picture;
  const int top = picture.Height;
  picture.Height += rows;
  picture.Rgb.resize(static_cast<std::size_t>(picture.Height) * picture.RowBytes());
  const std::unique_ptr<cairo_surface_t, TSurfaceDeleter> mask(
      cairo_image_surface_create(CAIRO_FORMAT_A8, picture.Width, rows));
  const std::unique_ptr<cairo_t, TContextDeleter> cairo(cairo_create(mask.get()));
  cairo_scale(cairo.get(), unitPixels, unitPixels);
  AddPath(cairo.get(), band.Ink, 0);
  cairo_set_fill_rule(cairo.get(), CAIRO_FILL_RULE_WINDING);
  cairo_fill(cairo.get());
  const cairo_status_t status = cairo_status(cairo.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw TExportError(std::string("cairo error: ") + cairo_status_to_string(status));
  }
  cairo_surface_flush(mask.get());
  const unsigned char* data = cairo_image_surface_get_data(mask.get());
  if (data == nullptr) throw TExportError("cairo error: cannot make the caption's pixels");
  const int stride = cairo_image_surface_get_stride(mask.get());
  for (int y = 0; y < rows; ++y) {
    std::uint8_t* row = picture.Row(top + y);
    const unsigned char* ink = data + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < picture.Width; ++x, row += kRgbSamples) {
      row[0] = Blend(dark.R, light.R, ink[x]);
      row[1] = Blend(dark.G, light.G, ink[x]);
      row[2] = Blend(dark.B, light.B, ink[x]);
    }
  }
  return picture;
}

}  // namespace picture
