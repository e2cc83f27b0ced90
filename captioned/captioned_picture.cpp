#include "captioned/captioned_picture.h"

#include <cairo.h>

#include <memory>

#include "caption/caption_drawing.h"
#include "caption/caption_text.h"
#include "logo/rgb_png.h"
#include "on_demand/on_demand_library.h"
#include "picture/byte_output.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/paint_area.h"
#include "picture/pdf_file.h"
#include "picture/scanlines.h"
#include "picture/svg_file.h"

namespace captioned {
namespace {

// The caption is laid out in hundredths of a module: FreeType gives a glyph's outline in 64ths of
// the size it is loaded at, so at a size of three units its curves would be out by a twentieth
// of a module.
constexpr double kUnitsPerModule = 100;
// Room enough below the first line for any caption: the caption is never lifted to fit.
constexpr double kUnboundedHeight = 1e9;

bool IsBlank(std::string_view caption) {
  for (const char c : caption) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte != 0x7F) return false;
  }
  return true;
}

// A cairo context whose path takes a caption's outlines, on a recording surface: no pixels, and
// fonts neither hinted nor rounded to a device's pixels, so the outlines are the fonts' own.
// Pango's default font map is one a thread, so each thread has its own.
class TOutliner {
 public:
  TOutliner()
      : FSurface(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr),
                 &cairo_surface_destroy),
        FCairo(cairo_create(FSurface.get()), &cairo_destroy),
        FText(FCairo.get()) {}

  picture::TCaptionBand Band(std::string_view caption, double widthModules,
                             std::u32string& missing) {
    const double margin = kCaptionMarginModules * kUnitsPerModule;
    const caption::TCaptionBox box{margin, 0, widthModules * kUnitsPerModule - 2 * margin,
                                   kUnboundedHeight};
    cairo_new_path(FCairo.get());
    const caption::TPlacedCaption placed =
        caption::OutlineCaption(FText, caption, box, kModulesPerCaptionPoint * kUnitsPerModule);
    missing = placed.Drawn.Missing;
    picture::TCaptionBand band;
    if (placed.Drawn.Fitted.Lines.empty()) return band;
    band.Height = placed.Bottom / kUnitsPerModule + kCaptionMarginModules;
    band.Ink = CopiedPath();
    cairo_new_path(FCairo.get());
    return band;
  }

 private:
  picture::TVectorPath CopiedPath() {
    const std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(
        cairo_copy_path(FCairo.get()), &cairo_path_destroy);
    if (path->status != CAIRO_STATUS_SUCCESS) {
      throw picture::TExportError(std::string("cairo error: ") +
                                  cairo_status_to_string(path->status));
    }
    picture::TVectorPath copied;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      const cairo_path_data_t* data = &path->data[i];
      const auto add = [&](picture::TPathVerb verb, int points) {
        copied.Verbs.push_back(verb);
        for (int k = 1; k <= points; ++k) {
          copied.Points.push_back(
              {data[k].point.x / kUnitsPerModule, data[k].point.y / kUnitsPerModule});
        }
      };
      switch (data->header.type) {
        case CAIRO_PATH_MOVE_TO:
          add(picture::TPathVerb::kMoveTo, 1);
          break;
        case CAIRO_PATH_LINE_TO:
          add(picture::TPathVerb::kLineTo, 1);
          break;
        case CAIRO_PATH_CURVE_TO:
          add(picture::TPathVerb::kCurveTo, 3);
          break;
        case CAIRO_PATH_CLOSE_PATH:
          add(picture::TPathVerb::kClosePath, 0);
          break;
      }
    }
    return copied;
  }

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> FSurface;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> FCairo;
  caption::TCaptionText FText;
};

// The picture's module in pixels, as CaptionBand measures the band.
double ModulePixels(const picture::TRaster& modules, const picture::TPictureOptions& options) {
  const std::optional<picture::TWholePixelLayout> layout =
      picture::RasterLayout(modules.Width, options);
  return layout ? layout->ModulePixels : 1;
}

std::string RasterBytes(const picture::TRaster& drawn, const picture::TPictureOptions& options) {
  if (options.Format == picture::TPictureFormat::kPng) return logo::RgbPngBytes(drawn, options.Dpi);
  picture::TRasterScanlines rows(drawn);
  picture::TStringOutput output;
  picture::CompressJpeg(rows, picture::kExportJpegQuality, output, options.Dpi);
  return std::move(output.Bytes);
}

}  // namespace

picture::TCaptionBand CaptionBand(std::string_view caption, double widthModules,
                                  std::u32string& missing) {
  missing.clear();
  if (IsBlank(caption)) return {};
  try {
    thread_local TOutliner outliner;
    return outliner.Band(caption, widthModules, missing);
  } catch (const on_demand::TLoadError& error) {
    throw picture::TExportError(std::string("cannot draw the caption: ") + error.what());
  }
}

TCaptionedBytes CaptionedPictureBytes(const picture::TRaster& modules,
                                      const picture::TPictureOptions& options,
                                      std::string_view caption) {
  if (IsBlank(caption)) return {picture::PictureBytes(modules, options), {}};
  TCaptionedBytes captioned;
  if (!picture::IsVector(options.Format)) {
    TCaptionedRaster drawn = CaptionedPictureRaster(modules, options, caption);
    return {RasterBytes(drawn.Picture, options), std::move(drawn.Missing)};
  }
  // Refused as the picture without a caption would be, before any caption is laid out.
  picture::PictureBytes(modules, options);
  const picture::TCaptionBand band = CaptionBand(caption, modules.Width, captioned.Missing);
  captioned.Bytes =
      options.Format == picture::TPictureFormat::kSvg
          ? picture::SvgBytes(modules, options.ModuleMm, options.Dark, options.Light, {}, &band)
          : picture::PdfBytes(modules, options.ModuleMm, picture::SourceDateEpoch(), options.Dark,
                              options.Light, &band);
  return captioned;
}

TCaptionedLogoCode CaptionedLogoCode(const std::u16string& text, const qr::TSymbolOptions& symbol,
                                     const picture::TPictureOptions& options,
                                     const logo::TLogoChoice& choice, std::string_view caption) {
  TCaptionedLogoCode captioned;
  logo::TBandMaker band;
  if (!IsBlank(caption)) {
    band = [&](double widthModules) {
      return CaptionBand(caption, widthModules, captioned.Missing);
    };
  }
  captioned.Code = logo::LogoCode(text, symbol, options, choice, band);
  return captioned;
}

TCaptionedRaster CaptionedExportPicture(const picture::TRaster& preview, int textLength,
                                        std::string_view caption) {
  TCaptionedRaster captioned;
  captioned.Picture = picture::ExportPicture(preview, textLength);
  if (IsBlank(caption)) return captioned;
  // The export picture stretches the preview's modules by the paint area's and the export size's
  // stretches: a module's width on average.
  const picture::TSize drawn =
      picture::DrawnSize({preview.Width, preview.Height}, picture::kPaintAreaSize);
  const double unit = static_cast<double>(captioned.Picture.Width) * drawn.Width /
                      picture::kPaintAreaSize.Width / preview.Width;
  const picture::TCaptionBand band =
      CaptionBand(caption, captioned.Picture.Width / unit, captioned.Missing);
  captioned.Picture =
      picture::WithBand(std::move(captioned.Picture), band, unit, picture::kBlack, picture::kWhite);
  return captioned;
}

TCaptionedRaster CaptionedPictureRaster(const picture::TRaster& modules,
                                        const picture::TPictureOptions& options,
                                        std::string_view caption) {
  TCaptionedRaster captioned;
  captioned.Picture = picture::PictureRaster(modules, options);
  if (IsBlank(caption)) return captioned;
  const double unit = ModulePixels(modules, options);
  const picture::TCaptionBand band =
      CaptionBand(caption, captioned.Picture.Width / unit, captioned.Missing);
  const bool png = options.Format == picture::TPictureFormat::kPng;
  captioned.Picture = picture::WithBand(std::move(captioned.Picture), band, unit,
                                        png ? options.Dark : picture::kBlack,
                                        png ? options.Light : picture::kWhite);
  return captioned;
}

}  // namespace captioned
