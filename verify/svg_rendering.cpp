#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <string>

#include "verify/cairo_grey.h"
#include "verify/loaded_library.h"
#include "verify/picture_decoding.h"
#include "verify/read_back_error.h"

namespace verify {
namespace {

// The functions of librsvg (and of the GLib it loads) the drawing calls, loaded at the first.
struct TRsvg {
  TLoadedLibrary Library{"librsvg-2.so.2"};
#define SELVAR_RSVG(name) decltype(::name)* name = Library.Function<decltype(::name)>(#name)
  SELVAR_RSVG(rsvg_handle_new_from_data);
  SELVAR_RSVG(rsvg_handle_render_document);
  SELVAR_RSVG(rsvg_handle_get_intrinsic_dimensions);
  SELVAR_RSVG(g_object_unref);
  SELVAR_RSVG(g_error_free);
#undef SELVAR_RSVG
};

const TRsvg& Rsvg() {
  static const TRsvg rsvg;
  return rsvg;
}

[[noreturn]] void Refuse(GError* error) {
  const std::string message = error != nullptr ? error->message : "unknown error";
  if (error != nullptr) Rsvg().g_error_free(error);
  throw TReadBackError("librsvg cannot draw it: " + message);
}

}  // namespace

TGreyPicture RenderSvg(std::string_view bytes, int side) {
  const TRsvg& rsvg = Rsvg();
  GError* error = nullptr;
  const auto unref = [&](RsvgHandle* handle) { rsvg.g_object_unref(handle); };
  const std::unique_ptr<RsvgHandle, decltype(unref)> handle(
      rsvg.rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(),
                                     &error),
      unref);
  if (!handle) Refuse(error);
  // As tall as the drawing's own shape makes it at side pixels wide (a caption makes a picture
  // taller than wide), so that its modules stay square and where they are from its top.
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width{}, height{};
  RsvgRectangle viewBox{};
  rsvg.rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &width, &hasHeight, &height,
                                            &hasViewBox, &viewBox);
  const int tall = hasViewBox && viewBox.width > 0 && viewBox.height > viewBox.width
                       ? static_cast<int>(std::lround(side * viewBox.height / viewBox.width))
                       : side;
  const TSurface surface = WhiteSurface(side, tall);
  const TContext context(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, static_cast<double>(side), static_cast<double>(tall)};
  if (!rsvg.rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
    Refuse(error);
  }
  return GreyOf(surface.get());
}

}  // namespace verify
