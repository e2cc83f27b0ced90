#include <librsvg/rsvg.h>

#include <memory>
#include <string>

#include "verify/cairo_grey.h"
#include "verify/picture_decoding.h"
#include "verify/read_back_error.h"

namespace verify {
namespace {

struct TObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};

[[noreturn]] void Refuse(GError* error) {
  const std::string message = error != nullptr ? error->message : "unknown error";
  if (error != nullptr) g_error_free(error);
  throw TReadBackError("librsvg cannot draw it: " + message);
}

}  // namespace

TGreyPicture RenderSvg(std::string_view bytes, int side) {
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, TObjectDeleter> handle(rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error));
  if (!handle) Refuse(error);
  const TSurface surface = WhiteSurface(side, side);
  const TContext context(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, static_cast<double>(side), static_cast<double>(side)};
  if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) Refuse(error);
  return GreyOf(surface.get());
}

}  // namespace verify
