#pragma once
// Lines of text laid out by Pango on a cairo context: each character in the font fontconfig picks
// for it (a fallback font for a script the first one lacks: Chinese, Japanese, Arabic, Hebrew,
// Devanagari, emoji), shaped, and in its own direction (Arabic and Hebrew right to left). The
// fonts used are embedded by cairo in a PDF. Pango is loaded at the first caption (on_demand/).

#include <cairo.h>

#include <string>
#include <string_view>

typedef struct _PangoLayout PangoLayout;

namespace caption {

// The family asked for first; fontconfig falls back from it for what it lacks.
constexpr char kCaptionFamily[] = "sans-serif";

// Where one line of text reaches, in the context's user units, from the left end of its
// baseline (y grows downwards, so above the baseline is negative).
struct TLineExtents {
  double Advance = 0;  // the logical width: where a next line part would start
  double Ascent = 0;   // the logical height above the baseline, of the fonts the line uses
  double Descent = 0;  // below it
  double InkLeft = 0;  // the ink's box, empty (all 0) for a line without ink
  double InkTop = 0;
  double InkRight = 0;
  double InkBottom = 0;
};

class TCaptionText {
 public:
  // Lays out text for cairo (not owned; it must outlive this object); sizes and places are in
  // cairo's user units as its transformation stands at each call. Throws on_demand::TLoadError
  // when Pango cannot be loaded.
  explicit TCaptionText(cairo_t* cairo);
  ~TCaptionText();
  TCaptionText(const TCaptionText&) = delete;
  TCaptionText& operator=(const TCaptionText&) = delete;

  // Where line (UTF-8, one line: a line break counts as a space) reaches at a font size of size.
  TLineExtents Measure(std::string_view line, double size);

  // Draws line at size in the context's current source, the left end of its baseline at
  // (x, baseline).
  void Draw(std::string_view line, double size, double x, double baseline);

  // Adds line's outlines, placed as Draw draws it, to the context's path.
  void Outline(std::string_view line, double size, double x, double baseline);

  cairo_t* Context() const { return FCairo; }

  // The characters of text (UTF-8) that no installed font has, each once, in their first order;
  // they are drawn as boxes. Spaces and control characters are never counted.
  std::u32string Missing(std::string_view text);

 private:
  void Lay(std::string_view line, double size);

  cairo_t* FCairo;
  PangoLayout* FLayout = nullptr;
  double FSize = -1;  // the size the layout's font has, -1 before the first
};

}  // namespace caption
