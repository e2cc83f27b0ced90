// The Pango functions the program calls, each standing in for Pango's own and loading Pango at
// its first use: captions are the only text the program draws, and Pango brings HarfBuzz, GLib
// and fontconfig's fallback fonts with it, which a run without captions never needs.
// libpangocairo loads the libcairo already loaded for cairo's stand-ins (the same file), so the
// cairo contexts handed to it are its own.

#include <pango/pangocairo.h>

#include "on_demand/on_demand_library.h"

namespace {

// Each function is looked up through the library that exports it: text layout in libpango, drawing
// on a cairo context in libpangocairo, and object references in libgobject.
constexpr char kPango[] = "libpango-1.0.so.0";
constexpr char kPangoCairo[] = "libpangocairo-1.0.so.0";
constexpr char kGObject[] = "libgobject-2.0.so.0";

// As with cairo's helper, Declared gives the type and a cached pointer of its own for each
// function, and name must spell that same function.
template <auto Declared>
auto Pango(const char* name) {
  return on_demand::Function<Declared>(kPango, name);
}

template <auto Declared>
auto PangoCairo(const char* name) {
  return on_demand::Function<Declared>(kPangoCairo, name);
}

}  // namespace

extern "C" {

// The caller owns the new layout and releases it with g_object_unref.
PangoLayout* pango_cairo_create_layout(cairo_t* cr) {
  return PangoCairo<&pango_cairo_create_layout>("pango_cairo_create_layout")(cr);
}
// Needed after the context's transformation or target changes, since the layout was measured for
// the earlier one.
void pango_cairo_update_layout(cairo_t* cr, PangoLayout* layout) {
  PangoCairo<&pango_cairo_update_layout>("pango_cairo_update_layout")(cr, layout);
}
void pango_cairo_show_layout_line(cairo_t* cr, PangoLayoutLine* line) {
  PangoCairo<&pango_cairo_show_layout_line>("pango_cairo_show_layout_line")(cr, line);
}
void pango_cairo_layout_line_path(cairo_t* cr, PangoLayoutLine* line) {
  PangoCairo<&pango_cairo_layout_line_path>("pango_cairo_layout_line_path")(cr, line);
}

// For GObjects such as layouts. A font description is not one and goes to
// pango_font_description_free instead.
void g_object_unref(gpointer object) {
  on_demand::Function<&g_object_unref>(kGObject, "g_object_unref")(object);
}

PangoFontDescription* pango_font_description_new(void) {
  return Pango<&pango_font_description_new>("pango_font_description_new")();
}
void pango_font_description_set_family(PangoFontDescription* description, const char* family) {
  Pango<&pango_font_description_set_family>("pango_font_description_set_family")(description,
                                                                                 family);
}
// The size is in Pango units, 1024 to a device unit: a 12-unit font is passed as 12288.
void pango_font_description_set_absolute_size(PangoFontDescription* description, double size) {
  Pango<&pango_font_description_set_absolute_size>("pango_font_description_set_absolute_size")(
      description, size);
}
void pango_font_description_free(PangoFontDescription* description) {
  Pango<&pango_font_description_free>("pango_font_description_free")(description);
}

// The context stays the layout's own, so the caller must not unreference it.
PangoContext* pango_layout_get_context(PangoLayout* layout) {
  return Pango<&pango_layout_get_context>("pango_layout_get_context")(layout);
}
void pango_context_set_round_glyph_positions(PangoContext* context, gboolean round) {
  Pango<&pango_context_set_round_glyph_positions>("pango_context_set_round_glyph_positions")(
      context, round);
}
// Call this after changing the layout's context, for example its glyph rounding; otherwise the
// layout may keep lines computed under the old setting.
void pango_layout_context_changed(PangoLayout* layout) {
  Pango<&pango_layout_context_changed>("pango_layout_context_changed")(layout);
}
// The layout copies the description, so the caller still frees its own.
void pango_layout_set_font_description(PangoLayout* layout, const PangoFontDescription* desc) {
  Pango<&pango_layout_set_font_description>("pango_layout_set_font_description")(layout, desc);
}
// The length counts bytes, not characters; -1 means the text ends at its null byte.
void pango_layout_set_text(PangoLayout* layout, const char* text, int length) {
  Pango<&pango_layout_set_text>("pango_layout_set_text")(layout, text, length);
}
void pango_layout_get_extents(PangoLayout* layout, PangoRectangle* ink, PangoRectangle* logical) {
  Pango<&pango_layout_get_extents>("pango_layout_get_extents")(layout, ink, logical);
}
int pango_layout_get_baseline(PangoLayout* layout) {
  return Pango<&pango_layout_get_baseline>("pango_layout_get_baseline")(layout);
}
// The line belongs to the layout and is null when the index is out of range.
PangoLayoutLine* pango_layout_get_line_readonly(PangoLayout* layout, int line) {
  return Pango<&pango_layout_get_line_readonly>("pango_layout_get_line_readonly")(layout, line);
}
PangoLayoutIter* pango_layout_get_iter(PangoLayout* layout) {
  return Pango<&pango_layout_get_iter>("pango_layout_get_iter")(layout);
}
// A null run marks the end of a line, not of the layout; only a false result from
// pango_layout_iter_next_run ends the walk.
PangoLayoutRun* pango_layout_iter_get_run_readonly(PangoLayoutIter* iter) {
  return Pango<&pango_layout_iter_get_run_readonly>("pango_layout_iter_get_run_readonly")(iter);
}
gboolean pango_layout_iter_next_run(PangoLayoutIter* iter) {
  return Pango<&pango_layout_iter_next_run>("pango_layout_iter_next_run")(iter);
}
void pango_layout_iter_free(PangoLayoutIter* iter) {
  Pango<&pango_layout_iter_free>("pango_layout_iter_free")(iter);
}

}  // extern "C"
