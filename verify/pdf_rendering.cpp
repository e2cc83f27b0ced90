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

// Page index of document drawn on white, scale(page width in points) pixels a point.
TGreyPicture RenderPage(PopplerDocument* document, int index,
                        const std::function<double(double width)>& scaleOf) {
  const TPoppler& poppler = Poppler();
  const std::unique_ptr<PopplerPage, TUnref> page(
      poppler.poppler_document_get_page(document, index),
      [&poppler](gpointer object) { poppler.g_object_unref(object); });
  const std::string number = std::to_string(index + 1);
  if (!page) throw TReadBackError("poppler finds no page " + number + " in it");
  double width = 0, height = 0;
  poppler.poppler_page_get_size(page.get(), &width, &height);
  if (width <= 0 || height <= 0) throw TReadBackError("its page " + number + " has no size");
  const double scale = scaleOf(width);
  const TSurface surface =
      WhiteSurface(static_cast<int>(width * scale + 0.5), static_cast<int>(height * scale + 0.5));
  const TContext context(cairo_create(surface.get()));
  cairo_scale(context.get(), scale, scale);
  poppler.poppler_page_render(page.get(), context.get());
  return GreyOf(surface.get());
}

}  // namespace

TGreyPicture RenderPdf(std::string_view bytes, int side) {
  const std::lock_guard lock(popplerMutex);
  return RenderPage(OpenDocument(bytes).get(), 0, [side](double width) { return side / width; });
}

void RenderPdfPages(std::string_view bytes, double dpi,
                    const std::function<void(int page, const TGreyPicture& drawn)>& take) {
  const std::lock_guard lock(popplerMutex);
  const TDocument document = OpenDocument(bytes);
  const int pages = Poppler().poppler_document_get_n_pages(document.get());
  for (int page = 0; page < pages; ++page) {
    take(page, RenderPage(document.get(), page, [dpi](double) { return dpi / kPointsPerInch; }));
  }
}

}  // namespace verify
