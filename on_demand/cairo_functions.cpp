// The cairo functions the program calls, each standing in for cairo's own and loading cairo at
// its first use: cairo brings in X11, xcb, fontconfig and freetype, which only label sheets,
// captions and read-backs need.
// A function used anywhere in the program must be listed here, or the link fails naming it.

#include <cairo-pdf.h>
#include <cairo.h>

#include "on_demand/on_demand_library.h"

namespace {

constexpr char kCairo[] = "libcairo.so.2";

template <auto Declared>
auto Cairo(const char* name) {
  // If the lookup throws TLoadError, the static pointer inside Function stays uninitialised, so
  // the next call tries again.
  return on_demand::Function<Declared>(kCairo, name);
}

}  // namespace

extern "C" {

// The write callback and its closure are passed on untouched, and cairo keeps calling them until
// the surface is finished, so the closure must live at least that long. Width and height are in
// points, 72 to an inch.
cairo_surface_t* cairo_pdf_surface_create_for_stream(cairo_write_func_t write, void* closure,
                                                     double width, double height) {
  return Cairo<&cairo_pdf_surface_create_for_stream>("cairo_pdf_surface_create_for_stream")(
      write, closure, width, height);
}
// A libcairo.so.2 that lacks this function fails at this call with TLoadError, not when the
// program starts or when another cairo function is used.
void cairo_pdf_surface_set_metadata(cairo_surface_t* surface, cairo_pdf_metadata_t metadata,
                                    const char* utf8) {
  Cairo<&cairo_pdf_surface_set_metadata>("cairo_pdf_surface_set_metadata")(surface, metadata, utf8);
}
cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
  return Cairo<&cairo_surface_status>("cairo_surface_status")(surface);
}
// For a PDF stream this sends the remaining bytes to the write callback, so the output is complete
// only after it.
void cairo_surface_finish(cairo_surface_t* surface) {
  Cairo<&cairo_surface_finish>("cairo_surface_finish")(surface);
}
void cairo_surface_destroy(cairo_surface_t* surface) {
  Cairo<&cairo_surface_destroy>("cairo_surface_destroy")(surface);
}
cairo_t* cairo_create(cairo_surface_t* target) {
  return Cairo<&cairo_create>("cairo_create")(target);
}
void cairo_destroy(cairo_t* cr) {
  Cairo<&cairo_destroy>("cairo_destroy")(cr);
}
// The drawing calls return nothing; cairo keeps the first error in the context, so one check after
// a series of them is enough.
cairo_status_t cairo_status(cairo_t* cr) {
  return Cairo<&cairo_status>("cairo_status")(cr);
}
// The text belongs to cairo and must not be freed. It stays readable because on_demand never
// unloads a library.
const char* cairo_status_to_string(cairo_status_t status) {
  return Cairo<&cairo_status_to_string>("cairo_status_to_string")(status);
}
void cairo_scale(cairo_t* cr, double sx, double sy) {
  Cairo<&cairo_scale>("cairo_scale")(cr, sx, sy);
}
void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) {
  Cairo<&cairo_set_source_rgb>("cairo_set_source_rgb")(cr, red, green, blue);
}
void cairo_set_fill_rule(cairo_t* cr, cairo_fill_rule_t rule) {
  Cairo<&cairo_set_fill_rule>("cairo_set_fill_rule")(cr, rule);
}
void cairo_paint(cairo_t* cr) {
  Cairo<&cairo_paint>("cairo_paint")(cr);
}
void cairo_move_to(cairo_t* cr, double x, double y) {
  Cairo<&cairo_move_to>("cairo_move_to")(cr, x, y);
}
void cairo_line_to(cairo_t* cr, double x, double y) {
  Cairo<&cairo_line_to>("cairo_line_to")(cr, x, y);
}
void cairo_curve_to(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
  Cairo<&cairo_curve_to>("cairo_curve_to")(cr, x1, y1, x2, y2, x3, y3);
}
void cairo_new_path(cairo_t* cr) {
  Cairo<&cairo_new_path>("cairo_new_path")(cr);
}
// The copy belongs to the caller and goes back through cairo_path_destroy, not free, so that the
// library that allocated it releases it.
cairo_path_t* cairo_copy_path(cairo_t* cr) {
  return Cairo<&cairo_copy_path>("cairo_copy_path")(cr);
}
void cairo_path_destroy(cairo_path_t* path) {
  Cairo<&cairo_path_destroy>("cairo_path_destroy")(path);
}
void cairo_close_path(cairo_t* cr) {
  Cairo<&cairo_close_path>("cairo_close_path")(cr);
}
// Filling also clears the current path, so a caller that needs the shape again must copy or
// rebuild it.
void cairo_fill(cairo_t* cr) {
  Cairo<&cairo_fill>("cairo_fill")(cr);
}

// Label sheets (sheet/): pages, label outlines, clipping and captions.
void cairo_show_page(cairo_t* cr) {
  Cairo<&cairo_show_page>("cairo_show_page")(cr);
}
// Save and restore have the same type; only their different addresses as Declared keep their
// cached pointers apart.
void cairo_save(cairo_t* cr) {
  Cairo<&cairo_save>("cairo_save")(cr);
}
void cairo_restore(cairo_t* cr) {
  Cairo<&cairo_restore>("cairo_restore")(cr);
}
void cairo_translate(cairo_t* cr, double tx, double ty) {
  Cairo<&cairo_translate>("cairo_translate")(cr, tx, ty);
}
void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
  Cairo<&cairo_rectangle>("cairo_rectangle")(cr, x, y, width, height);
}
void cairo_set_line_width(cairo_t* cr, double width) {
  Cairo<&cairo_set_line_width>("cairo_set_line_width")(cr, width);
}
void cairo_stroke(cairo_t* cr) {
  Cairo<&cairo_stroke>("cairo_stroke")(cr);
}
// A clip can only shrink the drawing area; a caller widens it again by restoring a state saved
// before the clip.
void cairo_clip(cairo_t* cr) {
  Cairo<&cairo_clip>("cairo_clip")(cr);
}
void cairo_select_font_face(cairo_t* cr, const char* family, cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
  Cairo<&cairo_select_font_face>("cairo_select_font_face")(cr, family, slant, weight);
}
void cairo_set_font_size(cairo_t* cr, double size) {
  Cairo<&cairo_set_font_size>("cairo_set_font_size")(cr, size);
}
void cairo_text_extents(cairo_t* cr, const char* utf8, cairo_text_extents_t* extents) {
  Cairo<&cairo_text_extents>("cairo_text_extents")(cr, utf8, extents);
}
void cairo_font_extents(cairo_t* cr, cairo_font_extents_t* extents) {
  Cairo<&cairo_font_extents>("cairo_font_extents")(cr, extents);
}
void cairo_show_text(cairo_t* cr, const char* utf8) {
  Cairo<&cairo_show_text>("cairo_show_text")(cr, utf8);
}

// Null extents make the recording unbounded.
cairo_surface_t* cairo_recording_surface_create(cairo_content_t content,
                                                const cairo_rectangle_t* extents) {
  return Cairo<&cairo_recording_surface_create>("cairo_recording_surface_create")(content, extents);
}
cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) {
  return Cairo<&cairo_image_surface_create>("cairo_image_surface_create")(format, width, height);
}
// The pixels belong to the surface and go with it. Call cairo_surface_flush before reading them
// and cairo_surface_mark_dirty after changing them.
unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface) {
  return Cairo<&cairo_image_surface_get_data>("cairo_image_surface_get_data")(surface);
}
int cairo_image_surface_get_width(cairo_surface_t* surface) {
  return Cairo<&cairo_image_surface_get_width>("cairo_image_surface_get_width")(surface);
}
int cairo_image_surface_get_height(cairo_surface_t* surface) {
  return Cairo<&cairo_image_surface_get_height>("cairo_image_surface_get_height")(surface);
}
// The distance in bytes between rows, which can exceed the bytes the pixels need: a one-bit row of
// 33 pixels needs 5 bytes, but cairo pads it to 8. Step through rows by this value, not by the
// width.
int cairo_image_surface_get_stride(cairo_surface_t* surface) {
  return Cairo<&cairo_image_surface_get_stride>("cairo_image_surface_get_stride")(surface);
}
void cairo_surface_flush(cairo_surface_t* surface) {
  Cairo<&cairo_surface_flush>("cairo_surface_flush")(surface);
}

// Logos (logo/) and label sheets' codes, drawn as one-bit masks.
void cairo_surface_mark_dirty(cairo_surface_t* surface) {
  Cairo<&cairo_surface_mark_dirty>("cairo_surface_mark_dirty")(surface);
}
void cairo_set_source_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
  Cairo<&cairo_set_source_surface>("cairo_set_source_surface")(cr, surface, x, y);
}
// The pattern takes its own reference to the surface, so the caller may drop its own before the
// pattern is destroyed.
cairo_pattern_t* cairo_pattern_create_for_surface(cairo_surface_t* surface) {
  return Cairo<&cairo_pattern_create_for_surface>("cairo_pattern_create_for_surface")(surface);
}
void cairo_pattern_set_filter(cairo_pattern_t* pattern, cairo_filter_t filter) {
  Cairo<&cairo_pattern_set_filter>("cairo_pattern_set_filter")(pattern, filter);
}
void cairo_pattern_destroy(cairo_pattern_t* pattern) {
  Cairo<&cairo_pattern_destroy>("cairo_pattern_destroy")(pattern);
}
// Paints the current source through the pattern's alpha, so the mask gives the shape and the
// source gives the colour.
void cairo_mask(cairo_t* cr, cairo_pattern_t* pattern) {
  Cairo<&cairo_mask>("cairo_mask")(cr, pattern);
}

}  // extern "C"
