/*
 * Turns a caption band's outlines into SVG path data, PDF operators or pixels added under a raster
 * picture. The three conversions walk the verbs in order with a running index into the points, so
 * Points must hold one entry for a move or a line and three for a curve. Both text forms share one
 * number format and shift y by top, while the pixel form draws in the band's own coordinates and
 * places the result below the old last row.
 */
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
  // Three decimals are always written, so stripping zeros stops at the point at the latest and the
  // zeros of a whole number survive: "100.000" becomes "100." and then "100", and "2.500" becomes
  // "2.5".
  std::string_view number(digits.data(), static_cast<std::size_t>(end - digits.data()));
  while (number.back() == '0') number.remove_suffix(1);
  if (number.back() == '.') number.remove_suffix(1);
  text += number;
}

// Each step of path as its verb's operator, after its points written by write.
template <typename TWritePoint>
std::string PathText(const TVectorPath& path, std::string_view move, std::string_view line,
                     std::string_view curve, std::string_view close, TWritePoint write) {
  std::string text;
  std::size_t point = 0;
  for (const TPathVerb verb : path.Verbs) {
    switch (verb) {
      case TPathVerb::kMoveTo:
        write(text, path.Points[point++]);
        text += move;
        break;
      case TPathVerb::kLineTo:
        write(text, path.Points[point++]);
        text += line;
        break;
      case TPathVerb::kCurveTo:
        for (int i = 0; i < 3; ++i) write(text, path.Points[point++]);
        text += curve;
        break;
      case TPathVerb::kClosePath:
        text += close;
        break;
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

// Mixes one colour sample by the mask's coverage: ink 0 gives light exactly and 255 gives dark.
// Adding half the divisor rounds to nearest; black on white at ink 128 gives (255 * 127 + 127) /
// 255 = 127.
std::uint8_t Blend(std::uint8_t dark, std::uint8_t light, unsigned ink) {
  return static_cast<std::uint8_t>((dark * ink + light * (kOpaque - ink) + kOpaque / 2) / kOpaque);
}

}  // namespace

int BandPixels(const TCaptionBand& band, double unitPixels) {
  // Rounded up so that a partly covered last row still belongs to the band: 2.5 modules at 3
  // pixels are 7.5, hence 8 rows.
  return band.Empty() ? 0 : static_cast<int>(std::ceil(band.Height * unitPixels));
}

std::string SvgPathData(const TVectorPath& path, double top) {
  // SVG's letters come before their points; PDF's operators after them.
  std::string data;
  std::size_t point = 0;
  // No space is needed after the second number, because a letter or the curve's own separator
  // follows. A move to (1.5, 2) with top 29 gives "M1.5 31".
  const auto write = [&](const TPathPoint& at) {
    AppendNumber(data, at.X);
    data += ' ';
    AppendNumber(data, at.Y + top);
  };
  for (const TPathVerb verb : path.Verbs) {
    switch (verb) {
      case TPathVerb::kMoveTo:
        data += 'M';
        write(path.Points[point++]);
        break;
      case TPathVerb::kLineTo:
        data += 'L';
        write(path.Points[point++]);
        break;
      case TPathVerb::kCurveTo:
        data += 'C';
        for (int i = 0; i < 3; ++i) {
          if (i > 0) data += ' ';
          write(path.Points[point++]);
        }
        break;
      case TPathVerb::kClosePath:
        data += 'Z';
        break;
    }
  }
  return data;
}

std::string PdfPathOperators(const TVectorPath& path, double top) {
  // The space after each number keeps it apart from the next number or the operator: a move to
  // (1.5, 2) with top 29 gives "1.5 31 m".
  return PathText(path, "m\n", "l\n", "c\n", "h\n", [top](std::string& text, const TPathPoint& at) {
    AppendNumber(text, at.X);
    text += ' ';
    AppendNumber(text, at.Y + top);
    text += ' ';
  });
}

TRaster WithBand(TRaster picture, const TCaptionBand& band, double unitPixels, TColour dark,
                 TColour light) {
  const int rows = BandPixels(band, unitPixels);
  if (rows == 0) return picture;
  // Taken before the height grows, since it is the index of the band's first row.
  const int top = picture.Height;
  picture.Height += rows;
  // The width stays the same, so the old rows keep their places and the new ones follow them; the
  // last loop sets every pixel of those.
  picture.Rgb.resize(static_cast<std::size_t>(picture.Height) * picture.RowBytes());
  // A new cairo image surface starts fully transparent, so places without ink read as 0 and become
  // light.
  const std::unique_ptr<cairo_surface_t, TSurfaceDeleter> mask(
      cairo_image_surface_create(CAIRO_FORMAT_A8, picture.Width, rows));
  const std::unique_ptr<cairo_t, TContextDeleter> cairo(cairo_create(mask.get()));
  // Lets the outlines be given in modules while the mask is in pixels.
  cairo_scale(cairo.get(), unitPixels, unitPixels);
  std::size_t point = 0;
  for (const TPathVerb verb : band.Ink.Verbs) {
    const TPathPoint* at = band.Ink.Points.data() + point;
    switch (verb) {
      case TPathVerb::kMoveTo:
        cairo_move_to(cairo.get(), at->X, at->Y);
        ++point;
        break;
      case TPathVerb::kLineTo:
        cairo_line_to(cairo.get(), at->X, at->Y);
        ++point;
        break;
      case TPathVerb::kCurveTo:
        cairo_curve_to(cairo.get(), at[0].X, at[0].Y, at[1].X, at[1].Y, at[2].X, at[2].Y);
        point += 3;
        break;
      case TPathVerb::kClosePath:
        cairo_close_path(cairo.get());
        break;
    }
  }
  cairo_set_fill_rule(cairo.get(), CAIRO_FILL_RULE_WINDING);
  cairo_fill(cairo.get());
  // Cairo keeps the first error in the context, so this one check covers creating the surface and
  // context as well as the path and the fill.
  const cairo_status_t status = cairo_status(cairo.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw TExportError(std::string("cairo error: ") + cairo_status_to_string(status));
  }
  // Cairo requires a flush before the pixels are read directly, or pending drawing could be
  // missed.
  cairo_surface_flush(mask.get());
  const unsigned char* data = cairo_image_surface_get_data(mask.get());
  if (data == nullptr) throw TExportError("cairo error: cannot make the caption's pixels");
  // Cairo may pad its rows, so they are stepped by stride and not by the width.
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
