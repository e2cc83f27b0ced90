#pragma once
// A caption drawn in a box: fitted (wrapped, shrunk, cut) as caption_fit.h says, its lines
// centred across the box from its top, and no ink outside the box.

#include <string>
#include <string_view>

#include "caption/caption_fit.h"
#include "caption/caption_text.h"

namespace caption {

// A box in the user units of the context a TCaptionText draws on.
struct TCaptionBox {
  double X = 0, Y = 0;
  double Width = 0, Height = 0;
};

struct TDrawnCaption {
  TFittedCaption Fitted;   // the lines drawn and their size in points
  std::u32string Missing;  // the caption's characters no installed font has (drawn as boxes)
};

// Draws caption (UTF-8) in black in box, a point being unitsPerPoint user units: the first line's
// top (its fonts' ascent, or its ink where higher) at the box's top, each next baseline
// kCaptionLineSpacing sizes lower, all lifted as far as the room above the ink allows when the
// last line's ink would reach below the box; ink still outside the box is cut off at its edge.
// A blank caption draws nothing. Throws as TCaptionText.
TDrawnCaption DrawCaption(TCaptionText& text, std::string_view caption, const TCaptionBox& box,
                          double unitsPerPoint);

}  // namespace caption
