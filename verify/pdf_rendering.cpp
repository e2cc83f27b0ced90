#include <poppler.h>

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

}  // namespace

TGreyPicture RenderPdf(std::string_view bytes, int side) {
  const std::lock_guard lock(popplerMutex);
  static const TPoppler poppler;
  const auto unrefBytes = [&](GBytes* data) { poppler.g_bytes_unref(data); };
  const auto unref = [&](gpointer object) { poppler.g_object_unref(object); };
  const std::unique_ptr<GBytes, decltype(unrefBytes)> data(
      poppler.g_bytes_new(bytes.data(), bytes.size()), unrefBytes);
  GError* error = nullptr;
  const std::unique_ptr<PopplerDocument, decltype(unref)> document(
      poppler.poppler_document_new_from_bytes(data.get(), nullptr, &error), unref);
  if (!document) {
    const std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) poppler.g_error_free(error);
    throw TReadBackError("poppler cannot open it: " + message);
  }
  const std::unique_ptr<PopplerPage, decltype(unref)> page(
      poppler.poppler_document_get_page(document.get(), 0), unref);
  if (!page) throw TReadBackError("poppler finds no page in it");
  double width = 0, height = 0;
  poppler.poppler_page_get_size(page.get(), &width, &height);
  if (width <= 0 || height <= 0) throw TReadBackError("its first page has no size");
  const double scale = side / width;
  const TSurface surface = WhiteSurface(side, static_cast<int>(height * scale + 0.5));
  const TContext context(cairo_create(surface.get()));
  cairo_scale(context.get(), scale, scale);
  poppler.poppler_page_render(page.get(), context.get());
  return GreyOf(surface.get());
}

}  // namespace verify
