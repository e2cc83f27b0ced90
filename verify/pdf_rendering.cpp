#include <poppler.h>

#include <memory>
#include <mutex>
#include <string>

#include "verify/cairo_grey.h"
#include "verify/picture_decoding.h"
#include "verify/read_back_error.h"

namespace verify {
namespace {

struct TObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct TBytesDeleter {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};

// poppler sets up its global state on first use without a guard of its own; the batch's threads
// take turns.
std::mutex popplerMutex;

}  // namespace

TGreyPicture RenderPdf(std::string_view bytes, int side) {
  const std::lock_guard lock(popplerMutex);
  const std::unique_ptr<GBytes, TBytesDeleter> data(g_bytes_new(bytes.data(), bytes.size()));
  GError* error = nullptr;
  const std::unique_ptr<PopplerDocument, TObjectDeleter> document(
      poppler_document_new_from_bytes(data.get(), nullptr, &error));
  if (!document) {
    const std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw TReadBackError("poppler cannot open it: " + message);
  }
  const std::unique_ptr<PopplerPage, TObjectDeleter> page(
      poppler_document_get_page(document.get(), 0));
  if (!page) throw TReadBackError("poppler finds no page in it");
  double width = 0, height = 0;
  poppler_page_get_size(page.get(), &width, &height);
  if (width <= 0 || height <= 0) throw TReadBackError("its first page has no size");
  const double scale = side / width;
  const TSurface surface = WhiteSurface(side, static_cast<int>(height * scale + 0.5));
  const TContext context(cairo_create(surface.get()));
  cairo_scale(context.get(), scale, scale);
  poppler_page_render(page.get(), context.get());
  return GreyOf(surface.get());
}

}  // namespace verify
