/*
 * Writes the label PDF through cairo, which hands its bytes to the caller's sink through a C
 * callback. Add is the main path: it takes the next label, turns the text into a raster of one
 * pixel a module, finds the module size, proves any logo, then draws code and caption. FSheet and
 * FLabel track the position, and NextLabel alone starts a sheet. Cairo keeps errors rather than
 * throwing, so Check turns them, or an exception kept from the sink, into a throw. Finish must
 * come last, as it gives up the drawing context that Add needs.
 */
#include "sheet/sheet_writer.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>

#include "caption/caption_drawing.h"
#include "logo/logo_pdf.h"
#include "logo/logo_picture.h"
#include "on_demand/on_demand_library.h"
#include "picture/export_error.h"
#include "picture/preview_raster.h"
#include "qr/byte_mode_capacity.h"
#include "text/utf8.h"

namespace sheet {
namespace {

constexpr char kCreator[] = "Selvar QR Code";
constexpr double kOutlineMm = 0.1;
constexpr double kOutlineGrey = 0.6;
// A code with a logo is proven in a picture of this many pixels a module before it is drawn.
constexpr int kLogoProofModulePixels = 4;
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
  // A time whose year does not fit std::tm counts as no date rather than as an error.
  if (::gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  // The usual result has 20 characters, as in "2024-05-01T09:30:00Z"; strftime returns 0 when the
  // text does not fit, which gives an empty string.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc));
}

}  // namespace

TSheetWriter::TSheetWriter(const TSheetSettings& settings, TSink sink)
    : FSettings(settings),
      FSink(std::move(sink)),
      FRoomMm(CodeRoomMm(settings.Layout, settings.Captions)),
      FLabel(settings.Start) {
  // Cairo is C code and no exception may pass through it, so one from the sink is kept in
  // FSinkFailure and cairo gets only an error status. The closure is this writer's address, which
  // is why the writer cannot be copied or moved.
  const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
    auto* writer = static_cast<TSheetWriter*>(closure);
    // After its first failure the sink is not called again, so it gets no bytes that follow a gap.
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
  // Cairo takes a PDF page in points of 1/72 inch: A4's 210 mm come to about 595.3.
  FSurface = cairo_pdf_surface_create_for_stream(write, this, page.WidthMm / kMmPerPoint,
                                                 page.HeightMm / kMmPerPoint);
  cairo_pdf_surface_set_metadata(FSurface, CAIRO_PDF_METADATA_CREATOR, kCreator);
  cairo_pdf_surface_set_metadata(FSurface, CAIRO_PDF_METADATA_CREATE_DATE,
                                 Iso8601Date(settings.Created).c_str());
  FCairo = cairo_create(FSurface);
  // Millimetres from here on, as the layouts are given.
  cairo_scale(FCairo, 1 / kMmPerPoint, 1 / kMmPerPoint);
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
  // The caption text was made from FCairo and has to go first; left to the member's own
  // destruction it would outlive the context. After Finish both are already null, which
  // cairo_destroy accepts. Without Finish, destroying the surface may still call the sink, which
  // lives until this body ends.
  FCaptionText.reset();
  cairo_destroy(FCairo);
  cairo_surface_destroy(FSurface);
}

void TSheetWriter::Check() {
  cairo_status_t status = cairo_status(FCairo);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(FSurface);
  // The sink's own exception goes before cairo's status, which would only say that writing failed.
  if (FSinkFailure) std::rethrow_exception(FSinkFailure);
  CheckCairo(status);
}

// Leaves FLabel on a free label of the current sheet. Only the first sheet begins at Start: with
// Start 5 and 24 labels it takes 19 codes, and the second begins at label 0. A full sheet is ended
// when another label is asked for, so a run that just fills it adds no blank page.
void TSheetWriter::NextLabel() {
  if (FSheet > 0 && FLabel < LabelsPerSheet(FSettings.Layout)) return;
  if (FSheet > 0) {
    cairo_show_page(FCairo);
    FLabel = 0;
  }
  ++FSheet;
  // Drawn before any code of the sheet, so codes and captions lie over the lines.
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
  // One stroke draws all the rectangles and empties the path, which cairo_restore would not do.
  cairo_stroke(FCairo);
  cairo_restore(FCairo);
}

TLabelOutcome TSheetWriter::Add(const std::u16string& text, std::string_view caption) {
  NextLabel();
  const TLabelBox label = LabelBox(FSettings.Layout, FLabel);
  TLabelOutcome outcome{TLabelResult::kDrawn, 0, FSheet, FLabel + 1, {}, {}};
  // Moved on before the checks below, so each early return still uses up its label. The outcome
  // has already taken the label's number, counted from 1.
  ++FLabel;
  if (!picture::FitsSymbol(text, FSettings.Symbol)) {
    outcome.Result = TLabelResult::kTooLong;
    return outcome;
  }
  // The raster includes the quiet zone on both sides, but ModuleMm takes the symbol alone: 21 for
  // the smallest QR code.
  picture::TRaster modules = picture::SymbolRaster(text, kLabelQuietZone, FSettings.Symbol);
  const std::optional<double> module =
      ModuleMm(modules.Width - 2 * kLabelQuietZone, FRoomMm, FSettings.Size);
  if (!module) {
    outcome.Result = TLabelResult::kTooLarge;
    return outcome;
  }
  // Set before the logo is tried, so a kNoLogo outcome also carries the size, though nothing was
  // drawn.
  outcome.ModuleMm = *module;
  std::optional<logo::TLogoArea> area;
  if (FSettings.Logo.Image) {
    try {
      area = LabelLogoArea(text, modules);
    } catch (const std::exception& error) {
      outcome.Result = TLabelResult::kNoLogo;
      outcome.Reason = error.what();
      return outcome;
    }
  }
  // The side given here counts the quiet zone, unlike the width given to ModuleMm.
  const TLabelPlaces places = PlaceOnLabel(label, *module * modules.Width, FSettings.Captions);
  if (FSettings.Codes) DrawCode(modules, places, *module, area ? &*area : nullptr);
  if (FSettings.Captions) outcome.Missing = DrawCaption(caption, label, places);
  // One check covers all the drawing above, as a cairo error stays set. Labels left blank return
  // earlier, so a failure met while starting their sheet shows at the next drawn label or in
  // Finish.
  Check();
  return outcome;
}

logo::TLogoArea TSheetWriter::LabelLogoArea(const std::u16string& text,
                                            picture::TRaster& modules) const {
  // The code proven as a PNG of whole modules with the usual quiet zone: the same symbol, area
  // and logo as the label draws.
  picture::TPictureOptions proof;
  proof.ModulePixels = kLogoProofModulePixels;
  // The picture returned is dropped; the call is here for what it throws. It comes before the
  // clearing below, so a refused logo leaves modules as they were.
  logo::LogoCode(text, FSettings.Symbol, proof, FSettings.Logo);
  const logo::TLogoArea area = logo::ChosenLogoArea(logo::VersionOf(modules, kLabelQuietZone),
                                                    FSettings.Symbol.Level, FSettings.Logo);
  logo::ClearLogoArea(modules, kLabelQuietZone, area);
  return area;
}

void TSheetWriter::DrawCode(const picture::TRaster& modules, const TLabelPlaces& places,
                            double moduleMm, const logo::TLogoArea* area) {
  // The modules as a one-bit mask, one pixel a module, scaled without smoothing: cairo writes it as
  // a small stencil image, where an outline costs it the printing and deflating of every corner.
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A1, modules.Width, modules.Height);
  const cairo_status_t status = cairo_surface_status(mask);
  if (status != CAIRO_STATUS_SUCCESS) {
    // CheckCairo throws, so the mask has to be released first.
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
    // The loop below only sets bits, so each row starts from zero. The stride is in bytes and is
    // divided to count words.
    std::fill_n(words, stride / sizeof(std::uint32_t), 0u);
    const std::uint8_t* row = modules.Row(y);
    for (int x = 0; x < modules.Width; ++x) {
      if (row[static_cast<std::size_t>(x) * picture::kRgbSamples] == picture::kBlackSample) {
        // Pixel 37 is in word 1, at bit 5 on a little-endian machine and at bit 26 on a big-endian
        // one.
        const int bit = std::endian::native == std::endian::little
                            ? x % kBitsPerWord
                            : kBitsPerWord - 1 - x % kBitsPerWord;
        words[x / kBitsPerWord] |= 1u << bit;
      }
    }
  }
  // Pairs with the flush above: cairo must be told that the pixels were changed behind its back.
  cairo_surface_mark_dirty(mask);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_save(FCairo);
  // Move first, in millimetres, then scale so that one unit is one module; the other way round the
  // offset would be multiplied by moduleMm too.
  cairo_translate(FCairo, places.CodeXMm, places.CodeYMm);
  cairo_scale(FCairo, moduleMm, moduleMm);
  if (area != nullptr) {
    logo::DrawLogoInModules(FCairo, kLabelQuietZone, *area, *FSettings.Logo.Image, picture::kWhite);
  }
  cairo_set_source_rgb(FCairo, 0, 0, 0);
  // Black goes only where a bit is set, so light modules leave the page as it is and the logo
  // shows through the area cleared for it.
  cairo_mask(FCairo, pattern);
  cairo_restore(FCairo);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(mask);
}

std::u32string TSheetWriter::DrawCaption(std::string_view caption, const TLabelBox& label,
                                         const TLabelPlaces& places) {
  try {
    // Made once and kept for later captions, so a run without captions never needs what it loads.
    if (!FCaptionText) FCaptionText = std::make_unique<caption::TCaptionText>(FCairo);
  } catch (const on_demand::TLoadError& error) {
    throw picture::TExportError(std::string("cannot draw captions: ") + error.what());
  }
  const double bottomMm = label.YMm + label.HeightMm - kInkMarginMm;
  // The band is cut short where the label's bottom margin comes sooner than its full height.
  const caption::TCaptionBox box{label.XMm + kInkMarginMm, places.CaptionTopMm,
                                 label.WidthMm - 2 * kInkMarginMm,
                                 std::min(kCaptionBandMm, bottomMm - places.CaptionTopMm)};
  // With no room left the caption is skipped, and no character is reported missing.
  if (box.Width <= 0 || box.Height <= 0) return {};
  return caption::DrawCaption(*FCaptionText, caption, box, kMmPerPoint).Missing;
}

void TSheetWriter::Finish() {
  // An empty run still gives its one sheet, as a document needs a page.
  if (FSheet == 0) NextLabel();
  FCaptionText.reset();
  cairo_destroy(FCairo);
  // Null keeps the destructor from releasing the context a second time.
  FCairo = nullptr;
  // Finishing writes the rest of the document through the sink, so the status and FSinkFailure are
  // read only afterwards.
  cairo_surface_finish(FSurface);
  cairo_status_t status = cairo_surface_status(FSurface);
  if (FSinkFailure) std::rethrow_exception(FSinkFailure);
  CheckCairo(status);
}

}  // namespace sheet
