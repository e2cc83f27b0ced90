#pragma once
// A caption drawn in a box: fitted (wrapped, shrunk, cut) as caption_fit.h says, its lines
// centred across the box from its top, and no ink outside the box.

#include <string>
#include <string_view>
#include <vector>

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

// A caption's lines where DrawCaption puts them, in the context's user units.
struct TPlacedCaption {
  TDrawnCaption Drawn;
  double Size = 0;                // the font size
  std::vector<double> Lefts;      // each line's left end of its baseline
  std::vector<double> Baselines;  // each line's baseline
  double Bottom = 0;              // the lowest of the last line's ink and its fonts' descent
};

// Where DrawCaption(text, caption, box, unitsPerPoint) puts the caption's lines, drawing nothing.
TPlacedCaption PlaceCaption(TCaptionText& text, std::string_view caption, const TCaptionBox& box,
                            double unitsPerPoint);

// Draws caption (UTF-8) in black in box, a point being unitsPerPoint user units: the first line's
// top (its fonts' ascent, or its ink where higher) at the box's top, each next baseline
// kCaptionLineSpacing sizes lower, all lifted as far as the room above the ink allows when the
// last line's ink would reach below the box; ink still outside the box is cut off at its edge.
// A blank caption draws nothing. Throws as TCaptionText.
TDrawnCaption DrawCaption(TCaptionText& text, std::string_view caption, const TCaptionBox& box,
                          double unitsPerPoint);

// Adds the outlines of the caption's letters, placed as DrawCaption draws them, to the context's
// path (not cut at the box), for a drawing that fills them itself. Throws as TCaptionText.
TPlacedCaption OutlineCaption(TCaptionText& text, std::string_view caption, const TCaptionBox& box,
                              double unitsPerPoint);

}  // namespace caption
