#include "sheet/sheet_writer.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>

#include "picture/export_error.h"
#include "picture/preview_raster.h"
#include "qr/byte_mode_capacity.h"
#include "sheet/caption_fit.h"
#include "text/utf8.h"

namespace sheet {
namespace {

constexpr char kCreator[] = "Selvar QR Code";
constexpr char kCaptionFont[] = "sans-serif";
constexpr double kOutlineMm = 0.1;
constexpr double kOutlineGrey = 0.6;
constexpr int kBitsPerWord = 32;

void CheckCairo(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw picture::TExportError(std::string("cairo error: ") + cairo_status_to_string(status));
  }
}

// cairo's form of a date, ISO 8601 in UTC; empty leaves the document undated.
std::string Iso8601Date(std::optional<long long> seconds) {
  if (!seconds) return {};
  const std::time_t time = static_cast<std::time_t>(*seconds);
  std::tm utc{};
  if (::gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc));
}

}  // namespace

TSheetWriter::TSheetWriter(const TSheetSettings& settings, TSink sink)
    : FSettings(settings),
      FSink(std::move(sink)),
      FRoomMm(CodeRoomMm(settings.Layout, settings.Captions)),
      FLabel(settings.Start) {
  const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
    auto* writer = static_cast<TSheetWriter*>(closure);
    if (writer->FSinkFailure) return CAIRO_STATUS_WRITE_ERROR;
    try {
      writer->FSink(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
      writer->FSinkFailure = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  };
  const TPageSize page = settings.Layout.Page;
  FSurface = cairo_pdf_surface_create_for_stream(write, this, page.WidthMm / kMmPerPoint,
                                                 page.HeightMm / kMmPerPoint);
  cairo_pdf_surface_set_metadata(FSurface, CAIRO_PDF_METADATA_CREATOR, kCreator);
  cairo_pdf_surface_set_metadata(FSurface, CAIRO_PDF_METADATA_CREATE_DATE,
                                 Iso8601Date(settings.Created).c_str());
  FCairo = cairo_create(FSurface);
  // Millimetres from here on, as the layouts are given.
  cairo_scale(FCairo, 1 / kMmPerPoint, 1 / kMmPerPoint);
  cairo_select_font_face(FCairo, kCaptionFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  try {
    Check();
  } catch (...) {
    // No destructor runs for a writer that was never made.
    cairo_destroy(FCairo);
    cairo_surface_destroy(FSurface);
    throw;
  }
}

TSheetWriter::~TSheetWriter() {
  cairo_destroy(FCairo);
  cairo_surface_destroy(FSurface);
}

void TSheetWriter::Check() {
  cairo_status_t status = cairo_status(FCairo);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(FSurface);
  if (FSinkFailure) std::rethrow_exception(FSinkFailure);
  CheckCairo(status);
}

void TSheetWriter::NextLabel() {
  if (FSheet > 0 && FLabel < LabelsPerSheet(FSettings.Layout)) return;
  if (FSheet > 0) {
    cairo_show_page(FCairo);
    FLabel = 0;
  }
  ++FSheet;
  if (FSettings.Outlines) DrawOutlines();
}

void TSheetWriter::DrawOutlines() {
  cairo_save(FCairo);
  cairo_set_source_rgb(FCairo, kOutlineGrey, kOutlineGrey, kOutlineGrey);
  cairo_set_line_width(FCairo, kOutlineMm);
  for (int index = 0; index < LabelsPerSheet(FSettings.Layout); ++index) {
    const TLabelBox box = LabelBox(FSettings.Layout, index);
    cairo_rectangle(FCairo, box.XMm, box.YMm, box.WidthMm, box.HeightMm);
  }
  cairo_stroke(FCairo);
  cairo_restore(FCairo);
}

TLabelOutcome TSheetWriter::Add(const std::u16string& text, std::string_view caption) {
  NextLabel();
  const TLabelBox label = LabelBox(FSettings.Layout, FLabel);
  TLabelOutcome outcome{TLabelResult::kDrawn, 0, FSheet, FLabel + 1};
  ++FLabel;
  if (!picture::FitsSymbol(text, FSettings.Symbol)) {
    outcome.Result = TLabelResult::kTooLong;
    return outcome;
  }
  const picture::TRaster modules = picture::SymbolRaster(text, kLabelQuietZone, FSettings.Symbol);
  const std::optional<double> module =
      ModuleMm(modules.Width - 2 * kLabelQuietZone, FRoomMm, FSettings.Size);
  if (!module) {
    outcome.Result = TLabelResult::kTooLarge;
    return outcome;
  }
  outcome.ModuleMm = *module;
  const TLabelPlaces places = PlaceOnLabel(label, *module * modules.Width, FSettings.Captions);
  if (FSettings.Codes) DrawCode(modules, places, *module);
  if (FSettings.Captions) DrawCaption(caption, label, places);
  Check();
  return outcome;
}

void TSheetWriter::DrawCode(const picture::TRaster& modules, const TLabelPlaces& places,
                            double moduleMm) {
  // The modules as a one-bit mask, one pixel a module, scaled without smoothing: cairo writes it as
  // a small stencil image, where an outline costs it the printing and deflating of every corner.
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A1, modules.Width, modules.Height);
  const cairo_status_t status = cairo_surface_status(mask);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    CheckCairo(status);
  }
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < modules.Height; ++y) {
    // One bit a pixel in 32-bit words, the first pixel in the lowest bit on a little-endian
    // machine and in the highest on a big-endian one, as cairo packs them.
    auto* words = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    std::fill_n(words, stride / sizeof(std::uint32_t), 0u);
    const std::uint8_t* row = modules.Row(y);
    for (int x = 0; x < modules.Width; ++x) {
      if (row[static_cast<std::size_t>(x) * picture::kRgbSamples] == picture::kBlackSample) {
        const int bit = std::endian::native == std::endian::little
                            ? x % kBitsPerWord
                            : kBitsPerWord - 1 - x % kBitsPerWord;
        words[x / kBitsPerWord] |= 1u << bit;
      }
    }
  }
  cairo_surface_mark_dirty(mask);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_save(FCairo);
  cairo_translate(FCairo, places.CodeXMm, places.CodeYMm);
  cairo_scale(FCairo, moduleMm, moduleMm);
  cairo_set_source_rgb(FCairo, 0, 0, 0);
  cairo_mask(FCairo, pattern);
  cairo_restore(FCairo);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(mask);
}

void TSheetWriter::DrawCaption(std::string_view caption, const TLabelBox& label,
                               const TLabelPlaces& places) {
  const double widthMm = label.WidthMm - 2 * kCaptionSideMarginMm;
  const TMeasure measure = [this](std::string_view line, double sizePoints) {
    cairo_set_font_size(FCairo, sizePoints * kMmPerPoint);
    cairo_text_extents_t extents;
    cairo_text_extents(FCairo, std::string(line).c_str(), &extents);
    return extents.x_advance / kMmPerPoint;
  };
  const TFittedCaption fitted = FitCaption(caption, widthMm / kMmPerPoint, measure);
  if (fitted.Lines.empty()) return;
  cairo_save(FCairo);
  // Whatever a font draws beyond its advance stays on the label.
  cairo_rectangle(FCairo, label.XMm, label.YMm, label.WidthMm, label.HeightMm);
  cairo_clip(FCairo);
  cairo_set_font_size(FCairo, fitted.SizePoints * kMmPerPoint);
  cairo_font_extents_t font;
  cairo_font_extents(FCairo, &font);
  const double lineMm = fitted.SizePoints * kCaptionLineSpacing * kMmPerPoint;
  cairo_set_source_rgb(FCairo, 0, 0, 0);
  double baseline = places.CaptionTopMm + font.ascent;
  for (const std::string& line : fitted.Lines) {
    cairo_text_extents_t extents;
    cairo_text_extents(FCairo, line.c_str(), &extents);
    cairo_move_to(FCairo, label.CentreXMm() - extents.x_advance / 2, baseline);
    cairo_show_text(FCairo, line.c_str());
    baseline += lineMm;
  }
  cairo_restore(FCairo);
}

void TSheetWriter::Finish() {
  // An empty run still gives its one sheet, as a document needs a page.
  if (FSheet == 0) NextLabel();
  cairo_destroy(FCairo);
  FCairo = nullptr;
  cairo_surface_finish(FSurface);
  cairo_status_t status = cairo_surface_status(FSurface);
  if (FSinkFailure) std::rethrow_exception(FSinkFailure);
  CheckCairo(status);
}

}  // namespace sheet
