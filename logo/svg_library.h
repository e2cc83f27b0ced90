#pragma once
// librsvg, loaded (with the GLib it brings) only when an SVG logo is used.

#include <librsvg/rsvg.h>

#include <memory>
#include <string>

#include "logo/logo_image.h"
#include "on_demand/on_demand_library.h"

namespace logo {

// The function name of librsvg (or of a library it loaded), of the type of TFunction. Throws
// TLogoError when it cannot be loaded.
template <typename TFunction>
TFunction* Rsvg(const char* name) {
  try {
    return reinterpret_cast<TFunction*>(on_demand::Symbol("librsvg-2.so.2", name));
  } catch (const on_demand::TLoadError& error) {
    throw TLogoError(std::string("the SVG library ") + error.what());
  }
}

struct TRsvgHandleDeleter {
  void operator()(RsvgHandle* handle) const {
    Rsvg<decltype(::g_object_unref)>("g_object_unref")(handle);
  }
};
using TRsvgHandle = std::unique_ptr<RsvgHandle, TRsvgHandleDeleter>;

// librsvg's handle of an SVG document. Throws TLogoError "librsvg cannot draw it: <reason>".
TRsvgHandle SvgHandle(const std::string& bytes);

// Throws TLogoError "librsvg cannot draw it: <error's message>", freeing error.
[[noreturn]] void RefuseSvg(GError* error);

}  // namespace logo
