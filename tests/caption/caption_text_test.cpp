// Captions laid out by Pango: every script the installed fonts cover draws ink, shaped; a
// character no font has is named; no ink leaves the caption's box.

#include "caption/caption_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "caption/caption_drawing.h"

namespace {

constexpr double kPixelsPerMm = 300 / 25.4;
constexpr double kMmPerPoint = 25.4 / 72;

// A white picture of widthMm x heightMm at 300 dpi, drawn on in millimetres.
class TPicture {
 public:
  TPicture(double widthMm, double heightMm)
      : FSurface(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(widthMm * kPixelsPerMm),
                                       static_cast<int>(heightMm * kPixelsPerMm)),
            &cairo_surface_destroy),
        FCairo(cairo_create(FSurface.get()), &cairo_destroy) {
    cairo_set_source_rgb(FCairo.get(), 1, 1, 1);
    cairo_paint(FCairo.get());
    cairo_scale(FCairo.get(), kPixelsPerMm, kPixelsPerMm);
  }

  cairo_t* Cairo() { return FCairo.get(); }

  // The dark pixels inside and outside the box (in millimetres).
  std::pair<int, int> DarkInAndOut(const caption::TCaptionBox& box) {
    cairo_surface_flush(FSurface.get());
    const unsigned char* data = cairo_image_surface_get_data(FSurface.get());
    const int stride = cairo_image_surface_get_stride(FSurface.get());
    int in = 0, out = 0;
    for (int y = 0; y < cairo_image_surface_get_height(FSurface.get()); ++y) {
      for (int x = 0; x < cairo_image_surface_get_width(FSurface.get()); ++x) {
        // Green of the native-endian xRGB word: dark enough to be ink.
        if (data[y * stride + 4 * x + 1] > 128) continue;
        const double xMm = (x + 0.5) / kPixelsPerMm, yMm = (y + 0.5) / kPixelsPerMm;
        const bool inside =
            xMm >= box.X && xMm <= box.X + box.Width && yMm >= box.Y && yMm <= box.Y + box.Height;
        ++(inside ? in : out);
      }
    }
    return {in, out};
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> FSurface;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> FCairo;
};

// The scripts a caption may be in; install-deps.sh installs a font for each.
TEST(CaptionTextTest, EveryScriptDrawsInkInsideItsBox) {
  const struct {
    const char* Name;
    const char* Caption;
  } cases[] = {
      {"latin", "Açúcar mascavado 1 kg gjpqy"},
      {"chinese", "红糖一公斤"},
      {"japanese", "ひらがなとカタカナ"},
      {"arabic", "سكر بني كيلو"},
      {"hebrew", "סוכר חום"},
      {"devanagari", "भूरी चीनी"},
      {"emoji", "😀 🍬"},
      {"long_mixed", "红糖 سكر बनी 😀 Açúcar mascavado de cana, embalagem de um quilograma"},
  };
  const caption::TCaptionBox box{1.5, 10, 35, 6.7};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPicture picture(38, 18);
    caption::TCaptionText text(picture.Cairo());
    const caption::TDrawnCaption drawn = caption::DrawCaption(text, c.Caption, box, kMmPerPoint);
    EXPECT_EQ(drawn.Missing, U"");
    EXPECT_FALSE(drawn.Fitted.Lines.empty());
    const auto [in, out] = picture.DarkInAndOut(box);
    EXPECT_GT(in, 50);
    EXPECT_EQ(out, 0);
  }
}

// Arabic is shaped: lam and alef join into one ligature, narrower than the two letters apart.
TEST(CaptionTextTest, ArabicIsShaped) {
  TPicture picture(10, 10);
  caption::TCaptionText text(picture.Cairo());
  const double size = 3;
  const double joined = text.Measure("لا", size).Advance;
  const double apart = text.Measure("ل", size).Advance + text.Measure("ا", size).Advance;
  EXPECT_GT(joined, 0);
  EXPECT_LT(joined, apart * 0.9);
}

TEST(CaptionTextTest, CharactersNoFontHasAreNamedOnce) {
  TPicture picture(10, 10);
  caption::TCaptionText text(picture.Cairo());
  // Private-use characters of the last plane: no font of a system has them.
  EXPECT_EQ(text.Missing("a\U0010FFFD b \U0010FFFD\U0010FFFC\tc"), U"\U0010FFFD\U0010FFFC");
  EXPECT_EQ(text.Missing("Açúcar 红糖 😀\n"), U"");
}

}  // namespace
