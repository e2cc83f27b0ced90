/*
 * Encodes a symbol with its logo in the format the options ask for. ClearLogoArea prepares the
 * module raster first; LogoPictureBytes then checks the colours and hands over to the SVG writer,
 * the PDF writer or RasterBytes. Module rasters hold one pixel per module with the quiet zone
 * included, whereas a TLogoArea counts from the symbol's own corner, so the quiet zone is added
 * wherever the two meet. FitLogo places the logo for both the PDF and the pixel pictures.
 */
#include "logo/logo_picture.h"

#include <algorithm>
#include <cmath>

#include "logo/logo_pdf.h"
#include "logo/rgb_png.h"
#include "picture/byte_output.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/scanlines.h"
#include "picture/svg_file.h"
#include "picture/whole_pixel_layout.h"

namespace logo {
namespace {

constexpr int kRgbaSamples = 4;
constexpr int kAlpha = 3;
constexpr int kOpaque = 255;
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const char* MimeTypeOf(TLogoKind kind) {
  switch (kind) {
    case TLogoKind::kPng:
      return "image/png";
    case TLogoKind::kJpeg:
      return "image/jpeg";
    case TLogoKind::kSvg:
      return "image/svg+xml";
  }
  return "";
}

// One sample is enough, because the module raster holds pure black and white.
bool IsDark(const picture::TRaster& modules, int x, int y) {
  return modules.Row(y)[static_cast<std::size_t>(x) * picture::kRgbSamples] ==
         picture::kBlackSample;
}

// Nothing is clipped: the square must lie wholly inside the picture.
void Fill(picture::TRaster& picture, int left, int top, int size, picture::TColour colour) {
  for (int y = top; y < top + size; ++y) {
    std::uint8_t* row = picture.Row(y) + static_cast<std::size_t>(left) * picture::kRgbSamples;
    for (int x = 0; x < size; ++x, row += picture::kRgbSamples) {
      row[0] = colour.R;
      row[1] = colour.G;
      row[2] = colour.B;
    }
  }
}

// The picture's pixels: the modules as layout draws them, the logo blended on the light colour
// over the area's logo modules.
picture::TRaster DrawnRaster(const picture::TRaster& modules, int quietZone, const TLogoArea& area,
                             const TLogoImage& logo, const picture::TWholePixelLayout& layout,
                             picture::TColour dark, picture::TColour light) {
  picture::TRaster drawn;
  // The drawing is square, so modules must be as high as it is wide; a caption's band is added
  // afterwards by WithBand.
  drawn.Width = drawn.Height = layout.Side;
  drawn.Rgb.resize(static_cast<std::size_t>(layout.Side) * layout.Side * picture::kRgbSamples);
  Fill(drawn, 0, 0, layout.Side, light);
  const int unit = layout.ModulePixels;
  for (int y = 0; y < modules.Height; ++y) {
    for (int x = 0; x < modules.Width; ++x) {
      if (IsDark(modules, x, y))
        Fill(drawn, layout.Offset + x * unit, layout.Offset + y * unit, unit, dark);
    }
  }
  // From module to pixel: with an offset of 3, 10 pixels a module, a quiet zone of 4 and a box
  // starting at module 14, the left edge is 3 + 18 * 10 = 183.
  const int boxLeft = layout.Offset + (quietZone + area.Box.Left) * unit;
  const int boxTop = layout.Offset + (quietZone + area.Box.Top) * unit;
  const TFittedLogo fitted = FitLogo(area.Box.Width * unit, area.Box.Height * unit, logo.Aspect());
  // A very thin logo could round to 0 pixels, but Scaled needs at least 1 each way.
  const int width = std::max(1, static_cast<int>(std::lround(fitted.Width)));
  const int height = std::max(1, static_cast<int>(std::lround(fitted.Height)));
  const int left = boxLeft + static_cast<int>(std::lround(fitted.Left));
  const int top = boxTop + static_cast<int>(std::lround(fitted.Top));
  const std::shared_ptr<const TRgbaImage> scaledPixels = logo.ScaledPixels(width, height);
  const TRgbaImage& scaled = *scaledPixels;
  for (int y = 0; y < height; ++y) {
    // The way back from pixel to module: (183 - 3) / 10 - 4 = 14. The dividend is not negative
    // while the box lies in the symbol, so the integer division rounds down as needed.
    const int moduleY = (top + y - layout.Offset) / unit - quietZone;
    std::uint8_t* row = drawn.Row(top + y);
    for (int x = 0; x < width; ++x) {
      const int moduleX = (left + x - layout.Offset) / unit - quietZone;
      // Here the kept patterns are already drawn, so the logo must skip them. The SVG and PDF
      // pictures work the other way round, laying light squares and then dark modules over the
      // logo.
      if (area.At(moduleX, moduleY) != TClearModule::kLogo) continue;
      const std::uint8_t* pixel = scaled.Rgba.data() + (std::size_t(y) * width + x) * kRgbaSamples;
      std::uint8_t* target = row + static_cast<std::size_t>(left + x) * picture::kRgbSamples;
      const unsigned alpha = pixel[kAlpha];
      for (int c = 0; c < 3; ++c) {
        // Blends with rounding over what is already there: alpha 0 leaves the target as it is and
        // 255 replaces it. Black at alpha 128 on 255 gives (255 * 127 + 127) / 255 = 127.
        target[c] = static_cast<std::uint8_t>(
            (pixel[c] * alpha + target[c] * (kOpaque - alpha) + kOpaque / 2) / kOpaque);
      }
    }
  }
  return drawn;
}

std::string RasterBytes(const picture::TRaster& modules, int quietZone, const TLogoArea& area,
                        const TLogoImage& logo, const picture::TPictureOptions& options,
                        const picture::TCaptionBand& band) {
  // A JPEG with a logo is drawn with whole-pixel modules, as with any size option.
  const std::optional<picture::TWholePixelLayout> layout =
      picture::RasterLayout(modules.Width, options);
  // No layout means that a module would get less than one whole pixel.
  if (!layout) {
    throw picture::TExportError("The picture of " + std::to_string(options.SidePixels) +
                                " pixels is narrower than the symbol's " +
                                std::to_string(modules.Width) + " modules");
  }
  // Tested before DrawnRaster takes Side * Side * 3 bytes.
  if (layout->Side > picture::kMaxPictureSide) {
    throw picture::TExportError("The picture would be " + std::to_string(layout->Side) +
                                " pixels wide, more than " +
                                std::to_string(picture::kMaxPictureSide));
  }
  const int unit = layout->ModulePixels;
  if (options.Format == picture::TPictureFormat::kPng) {
    return RgbPngBytes(picture::WithBand(DrawnRaster(modules, quietZone, area, logo, *layout,
                                                     options.Dark, options.Light),
                                         band, unit, options.Dark, options.Light),
                       options.Dpi);
  }
  // A JPEG is drawn black on white whatever colours the options name, and its caption too; the
  // logo keeps its own colours.
  const picture::TRaster drawn = picture::WithBand(
      DrawnRaster(modules, quietZone, area, logo, *layout, picture::kBlack, picture::kWhite), band,
      unit, picture::kBlack, picture::kWhite);
  picture::TRasterScanlines rows(drawn);
  picture::TStringOutput output;
  picture::CompressJpeg(rows, picture::kExportJpegQuality, output, options.Dpi);
  return std::move(output.Bytes);
}

// Positions are in modules, the unit of the symbol's path that is drawn over these elements. The
// viewer fits the logo through "xMidYMid meet", which centres it with its aspect kept, as FitLogo
// does elsewhere. The file's own bytes are embedded, and Base64 text needs no escaping in an
// attribute.
std::string SvgLogoElements(int quietZone, const TLogoArea& area, const TLogoImage& logo,
                            picture::TColour light) {
  const TModuleRect& box = area.Box;
  std::string svg = "<image x=\"" + std::to_string(quietZone + box.Left) + "\" y=\"" +
                    std::to_string(quietZone + box.Top) + "\" width=\"" +
                    std::to_string(box.Width) + "\" height=\"" + std::to_string(box.Height) +
                    "\" preserveAspectRatio=\"xMidYMid meet\" "
                    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"data:" +
                    MimeTypeOf(logo.Kind) + ";base64," + Base64(logo.Bytes) + "\"/>\n";
  // The patterns kept inside the box, and their ring, shown light over the logo; their dark
  // modules come with the symbol's path.
  std::string kept;
  for (int y = box.Top; y < box.Top + box.Height; ++y) {
    for (int x = box.Left; x < box.Left + box.Width; ++x) {
      if (area.At(x, y) == TClearModule::kLogo) continue;
      // One closed unit square for each kept module: module (14, 14) with a quiet zone of 4
      // becomes "M18 18h1v1h-1z".
      kept +=
          'M' + std::to_string(quietZone + x) + ' ' + std::to_string(quietZone + y) + "h1v1h-1z";
    }
  }
  if (!kept.empty()) {
    svg += "<path d=\"" + kept + "\" fill=\"" +
           (light == picture::kWhite ? std::string("#fff") : picture::HexOf(light)) + "\"/>\n";
  }
  return svg;
}

}  // namespace

// The unit is the caller's, modules or pixels. A logo at least as wide in proportion as the box
// fills its width: aspect 2 in 10 x 10 gives 10 x 5 with Top 2.5. Otherwise it fills the height:
// aspect 0.5 gives 5 x 10 with Left 2.5. The aspect and both sides must be above zero.
TFittedLogo FitLogo(double boxWidth, double boxHeight, double aspect) {
  TFittedLogo fitted{0, 0, boxWidth, boxHeight};
  if (aspect >= boxWidth / boxHeight) {
    fitted.Height = boxWidth / aspect;
    fitted.Top = (boxHeight - fitted.Height) / 2;
  } else {
    fitted.Width = boxHeight * aspect;
    fitted.Left = (boxWidth - fitted.Width) / 2;
  }
  return fitted;
}

// Changes the raster in place. Clear is the rectangle that is scanned, and Covers decides module
// by module, so patterns to be kept inside it stay dark. The rectangle must lie within the symbol,
// as nothing is clipped.
void ClearLogoArea(picture::TRaster& modules, int quietZone, const TLogoArea& area) {
  for (int y = area.Clear.Top; y < area.Clear.Top + area.Clear.Height; ++y) {
    std::uint8_t* row = modules.Row(quietZone + y);
    for (int x = area.Clear.Left; x < area.Clear.Left + area.Clear.Width; ++x) {
      if (!area.Covers(x, y)) continue;
      std::fill_n(row + static_cast<std::size_t>(quietZone + x) * picture::kRgbSamples,
                  picture::kRgbSamples, picture::kWhiteSample);
    }
  }
}

std::string LogoPictureBytes(const picture::TRaster& modules, int quietZone, const TLogoArea& area,
                             const TLogoImage& logo, const picture::TPictureOptions& options,
                             const picture::TCaptionBand* band) {
  // Stands in for a null band; it is a local of this function so that the reference below stays
  // valid through the return.
  const picture::TCaptionBand noBand;
  const picture::TCaptionBand& under = band != nullptr ? *band : noBand;
  // Comes before the choice of format, so an unreadable pair of colours is refused for JPEG as
  // well, although its modules are drawn black on white.
  if (picture::ContrastFault(options.Dark, options.Light) != picture::TContrastFault::kNone) {
    throw picture::TExportError("The dark colour " + picture::HexOf(options.Dark) +
                                " on the light colour " + picture::HexOf(options.Light) +
                                " is not readable");
  }
  switch (options.Format) {
    case picture::TPictureFormat::kSvg:
      return picture::SvgBytes(modules, options.ModuleMm, options.Dark, options.Light,
                               SvgLogoElements(quietZone, area, logo, options.Light), &under);
    case picture::TPictureFormat::kPdf:
      return LogoPdfBytes(modules, quietZone, area, logo, options, under);
    // The cases are spelled out without a default, so the compiler can warn when a format is added
    // and not handled here.
    case picture::TPictureFormat::kPng:
    case picture::TPictureFormat::kJpeg:
      break;
  }
  return RasterBytes(modules, quietZone, area, logo, options, under);
}

std::string Base64(std::string_view bytes) {
  std::string text;
  // Four characters for every three bytes begun: 4 bytes need (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      // Missing bytes at the end count as zero bits. The cast stops a byte of 0x80 or more from
      // being sign-extended over the bits already gathered.
      group = (group << 8) | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // A group of count bytes gives count + 1 digits and is filled up with '='. The single byte
      // 0x4D makes the group 0x4D0000, whose first two digits are 19 and 16, so the text is
      // "TQ==".
      text += k <= count ? kBase64Digits[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

}  // namespace logo
