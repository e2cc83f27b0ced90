#pragma once
// A white cairo surface to draw a vector picture on, and its pixels as grey.

#include <cairo.h>

#include <memory>

#include "verify/grey_picture.h"

namespace verify {

struct TSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct TContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using TSurface = std::unique_ptr<cairo_surface_t, TSurfaceDeleter>;
using TContext = std::unique_ptr<cairo_t, TContextDeleter>;

// A width x height surface painted white. Throws TReadBackError when cairo cannot make it.
TSurface WhiteSurface(int width, int height);

// The surface's pixels as grey (the luma of each colour).
TGreyPicture GreyOf(cairo_surface_t* surface);

}  // namespace verify
