#include "caption/caption_text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace caption {
namespace {

double FromPango(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}

// One line: a caption's line breaks, tabs and other controls are spaces, as Pango would
// otherwise start a new line or draw a box for them.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return line;
}

}  // namespace

TCaptionText::TCaptionText(cairo_t* cairo) : FCairo(cairo) {
  FLayout = pango_cairo_create_layout(cairo);
  // Glyphs placed where the font puts them: rounding to whole user units would move them by up
  // to a unit, and a unit here is often a millimetre.
  pango_context_set_round_glyph_positions(pango_layout_get_context(FLayout), FALSE);
  pango_layout_context_changed(FLayout);
}

TCaptionText::~TCaptionText() {
  g_object_unref(FLayout);
}

void TCaptionText::Lay(std::string_view line, double size) {
  pango_cairo_update_layout(FCairo, FLayout);
  if (size != FSize) {
    const std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
        pango_font_description_new(), &pango_font_description_free);
    pango_font_description_set_family(font.get(), kCaptionFamily);
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    pango_layout_set_font_description(FLayout, font.get());
    FSize = size;
  }
  const std::string text = OneLine(line);
  pango_layout_set_text(FLayout, text.data(), static_cast<int>(text.size()));
}

TLineExtents TCaptionText::Measure(std::string_view line, double size) {
  Lay(line, size);
  PangoRectangle ink, logical;
  pango_layout_get_extents(FLayout, &ink, &logical);
  const double baseline = FromPango(pango_layout_get_baseline(FLayout));
  TLineExtents extents;
  extents.Advance = FromPango(logical.width);
  extents.Ascent = baseline - FromPango(logical.y);
  extents.Descent = FromPango(logical.y + logical.height) - baseline;
  if (ink.width > 0 && ink.height > 0) {
    extents.InkLeft = FromPango(ink.x - logical.x);
    extents.InkRight = FromPango(ink.x + ink.width - logical.x);
    extents.InkTop = FromPango(ink.y) - baseline;
    extents.InkBottom = FromPango(ink.y + ink.height) - baseline;
  }
  return extents;
}

void TCaptionText::Draw(std::string_view line, double size, double x, double baseline) {
  Lay(line, size);
  PangoRectangle logical;
  pango_layout_get_extents(FLayout, nullptr, &logical);
  // The first line of a one-line layout, drawn from its baseline's left end.
  cairo_move_to(FCairo, x - FromPango(logical.x), baseline);
  pango_cairo_show_layout_line(FCairo, pango_layout_get_line_readonly(FLayout, 0));
}

void TCaptionText::Outline(std::string_view line, double size, double x, double baseline) {
  Lay(line, size);
  PangoRectangle logical;
  pango_layout_get_extents(FLayout, nullptr, &logical);
  cairo_move_to(FCairo, x - FromPango(logical.x), baseline);
  pango_cairo_layout_line_path(FCairo, pango_layout_get_line_readonly(FLayout, 0));
}

std::u32string TCaptionText::Missing(std::string_view text) {
  Lay(text, FSize > 0 ? FSize : 1);
  std::u32string missing;
  PangoLayoutIter* runs = pango_layout_get_iter(FLayout);
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(runs);
    if (run == nullptr) continue;  // the end of a line
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      const PangoGlyph glyph = run->glyphs->glyphs[i].glyph;
      // Pango marks a glyph no font has with the flag, over the character's own number.
      if ((glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0) continue;
      const char32_t character = glyph & ~PANGO_GLYPH_UNKNOWN_FLAG;
      if (character <= 0x20 || (character >= 0x7F && character < 0xA0)) continue;
      if (missing.find(character) == missing.npos) missing.push_back(character);
    }
  } while (pango_layout_iter_next_run(runs));
  pango_layout_iter_free(runs);
  return missing;
}

}  // namespace caption
