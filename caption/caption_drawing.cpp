/*
 * Works out where a caption's lines stand in a box, then paints them or adds their outlines to the
 * context's path. PlaceCaption does the measuring for both, so drawing and outlining agree on
 * every position. Fitting works in points and placing in user units, with unitsPerPoint converting
 * between them.
 */
#include "caption/caption_drawing.h"

#include <algorithm>
#include <vector>

namespace caption {

TPlacedCaption PlaceCaption(TCaptionText& text, std::string_view caption, const TCaptionBox& box,
                            double unitsPerPoint) {
  TPlacedCaption placed;
  TDrawnCaption& drawn = placed.Drawn;
  drawn.Missing = text.Missing(caption);
  const TMeasure measure = [&](std::string_view line, double sizePoints) {
    // At 2 units a point, an 8-point line is measured at size 16, and an advance of 100 units
    // comes back as 50 points.
    return text.Measure(line, sizePoints * unitsPerPoint).Advance / unitsPerPoint;
  };
  drawn.Fitted = FitCaption(caption, box.Width / unitsPerPoint, measure);
  // The front and back calls below need at least one line.
  if (drawn.Fitted.Lines.empty()) return placed;
  const double size = drawn.Fitted.SizePoints * unitsPerPoint;
  placed.Size = size;
  std::vector<TLineExtents> lines;
  for (const std::string& line : drawn.Fitted.Lines) lines.push_back(text.Measure(line, size));
  // The first line's top (its fonts' ascent, or its ink where that is higher) at the box's top.
  const double firstTop = std::min(lines.front().InkTop, -lines.front().Ascent);
  // Tops are negative above the baseline: an ascent of 10 with ink reaching -12 puts the baseline
  // at box.Y + 12.
  double baseline = box.Y - firstTop;
  const double pitch = size * kCaptionLineSpacing;
  const double lastBottom = baseline + pitch * static_cast<double>(lines.size() - 1) +
                            std::max(lines.back().InkBottom, 0.0);
  const double inkTop = baseline + lines.front().InkTop;
  // With ink 3 units below the box and 2 free above, the lift is 2 and DrawCaption clips the last
  // unit.
  const double lift = std::clamp(lastBottom - (box.Y + box.Height), 0.0, inkTop - box.Y);
  baseline -= lift;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    placed.Lefts.push_back(box.X + (box.Width - lines[i].Advance) / 2);
    placed.Baselines.push_back(baseline + pitch * static_cast<double>(i));
  }
  placed.Bottom = placed.Baselines.back() + std::max(lines.back().InkBottom, lines.back().Descent);
  return placed;
}

TDrawnCaption DrawCaption(TCaptionText& text, std::string_view caption, const TCaptionBox& box,
                          double unitsPerPoint) {
  TPlacedCaption placed = PlaceCaption(text, caption, box, unitsPerPoint);
  if (placed.Drawn.Fitted.Lines.empty()) return std::move(placed.Drawn);
  cairo_t* cairo = text.Context();
  cairo_save(cairo);
  cairo_rectangle(cairo, box.X, box.Y, box.Width, box.Height);
  // Inside the save and restore, so the caller's clip and colour come back afterwards.
  cairo_clip(cairo);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  for (std::size_t i = 0; i < placed.Lefts.size(); ++i) {
    text.Draw(placed.Drawn.Fitted.Lines[i], placed.Size, placed.Lefts[i], placed.Baselines[i]);
  }
  cairo_restore(cairo);
  return std::move(placed.Drawn);
}

TPlacedCaption OutlineCaption(TCaptionText& text, std::string_view caption, const TCaptionBox& box,
                              double unitsPerPoint) {
  TPlacedCaption placed = PlaceCaption(text, caption, box, unitsPerPoint);
  for (std::size_t i = 0; i < placed.Lefts.size(); ++i) {
    text.Outline(placed.Drawn.Fitted.Lines[i], placed.Size, placed.Lefts[i], placed.Baselines[i]);
  }
  return placed;
}

}  // namespace caption
