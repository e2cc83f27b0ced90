#pragma once
// The outline of the dark modules of a symbol, for vector pictures: one closed loop per edge
// between dark and light, adjacent modules merged, so that a filled outline has no seam between
// modules when it is rendered.

#include <vector>

#include "picture/raster.h"

namespace picture {

// A corner of modules: x columns from the left edge, y rows from the top edge.
struct TCorner {
  int X = 0;
  int Y = 0;

  bool operator==(const TCorner&) const = default;
};

using TLoop = std::vector<TCorner>;

// The loops around the black pixels of modules (one pixel a module), corners only (no point in
// the middle of a straight side). Dark is always on the right going round a loop with y growing
// downwards: outer edges run clockwise and the edges of holes counter-clockwise, so filling with
// either the non-zero or the even-odd rule gives exactly the dark modules. Modules that touch only
// at a corner are kept in separate loops.
std::vector<TLoop> DarkOutline(const TRaster& modules);

}  // namespace picture
