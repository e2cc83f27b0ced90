#include <poppler.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "verify/cairo_grey.h"
#include "verify/loaded_library.h"
#include "verify/picture_decoding.h"
#include "verify/read_back_error.h"

namespace verify {
namespace {

// The functions of poppler (and of the GLib it loads) the drawing calls, loaded at the first.
struct TPoppler {
  TLoadedLibrary Library{"libpoppler-glib.so.8"};
#define SELVAR_POPPLER(name) decltype(::name)* name = Library.Function<decltype(::name)>(#name)
  SELVAR_POPPLER(poppler_document_new_from_bytes);
  SELVAR_POPPLER(poppler_document_get_n_pages);
  SELVAR_POPPLER(poppler_document_get_page);
  SELVAR_POPPLER(poppler_page_get_size);
  SELVAR_POPPLER(poppler_page_render);
  SELVAR_POPPLER(g_bytes_new);
  SELVAR_POPPLER(g_bytes_unref);
  SELVAR_POPPLER(g_object_unref);
  SELVAR_POPPLER(g_error_free);
#undef SELVAR_POPPLER
};

// poppler sets up its global state on first use without a guard of its own; the batch's threads
// take turns.
std::mutex popplerMutex;

constexpr double kPointsPerInch = 72;

using TUnref = std::function<void(gpointer)>;
using TDocument = std::unique_ptr<PopplerDocument, TUnref>;

// The loaded poppler, under popplerMutex.
const TPoppler& Poppler() {
  static const TPoppler poppler;
  return poppler;
}

TDocument OpenDocument(std::string_view bytes) {
  const TPoppler& poppler = Poppler();
  const auto unrefBytes = [&](GBytes* data) { poppler.g_bytes_unref(data); };
  const std::unique_ptr<GBytes, decltype(unrefBytes)> data(
      poppler.g_bytes_new(bytes.data(), bytes.size()), unrefBytes);
  GError* error = nullptr;
  TDocument document(poppler.poppler_document_new_from_bytes(data.get(), nullptr, &error),
                     [&poppler](gpointer object) { poppler.g_object_unref(object); });
  if (!document) {
    const std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) poppler.g_error_free(error);
    throw TReadBackError("poppler cannot open it: " + message);
  }
  return document;
}

// The page at index of document, and its size in points. Throws TReadBackError when it is
// missing or has no size.
struct TPage {
  std::unique_ptr<PopplerPage, TUnref> Page;
  double Width = 0;
  double Height = 0;
};

TPage PageOf(PopplerDocument* document, int index) {
  const TPoppler& poppler = Poppler();
  TPage page{{poppler.poppler_document_get_page(document, index),
              [&poppler](gpointer object) { poppler.g_object_unref(object); }}};
  const std::string number = std::to_string(index + 1);
  if (!page.Page) throw TReadBackError("poppler finds no page " + number + " in it");
  poppler.poppler_page_get_size(page.Page.get(), &page.Width, &page.Height);
  if (page.Width <= 0 || page.Height <= 0) {
    throw TReadBackError("its page " + number + " has no size");
  }
  return page;
}

// page drawn on surface (painted white first), scale pixels a point.
TGreyPicture Drawn(const TPage& page, cairo_surface_t* surface, double scale) {
  const TContext context(cairo_create(surface));
  cairo_set_source_rgb(context.get(), 1, 1, 1);
  cairo_paint(context.get());
  cairo_scale(context.get(), scale, scale);
  Poppler().poppler_page_render(page.Page.get(), context.get());
  return GreyOf(surface);
}

int Pixels(double points, double scale) {
  return static_cast<int>(points * scale + 0.5);
}

}  // namespace

TGreyPicture RenderPdf(std::string_view bytes, int side) {
  const std::lock_guard lock(popplerMutex);
  const TDocument document = OpenDocument(bytes);
  const TPage page = PageOf(document.get(), 0);
  const double scale = side / page.Width;
  const TSurface surface = WhiteSurface(Pixels(page.Width, scale), Pixels(page.Height, scale));
  return Drawn(page, surface.get(), scale);
}

void RenderPdfPages(std::string_view bytes, double dpi,
                    const std::function<void(int page, const TGreyPicture& drawn)>& take) {
  const std::lock_guard lock(popplerMutex);
  const TDocument document = OpenDocument(bytes);
  const int pages = Poppler().poppler_document_get_n_pages(document.get());
  const double scale = dpi / kPointsPerInch;
  // One surface for every page of its size: a fresh one, tens of megabytes at 300 dpi, costs the
  // system more to hand over page by page than drawing the page on it.
  TSurface surface;
  for (int index = 0; index < pages; ++index) {
    const TPage page = PageOf(document.get(), index);
    const int width = Pixels(page.Width, scale), height = Pixels(page.Height, scale);
    if (!surface || cairo_image_surface_get_width(surface.get()) != width ||
        cairo_image_surface_get_height(surface.get()) != height) {
      surface.reset();
      surface = WhiteSurface(width, height);
    }
    take(index, Drawn(page, surface.get(), scale));
  }
}

}  // namespace verify
