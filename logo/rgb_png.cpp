/*
 * Turns a raster into PNG bytes held in memory. The pixels are first reduced to palette indices if
 * their colours fit a palette, then libpng writes either those indices or the raster's own RGB
 * rows. One TPngWriting object carries the state of a run: libpng gets it as both error and output
 * pointer, so the callbacks append bytes and leave the error text there. A libpng error jumps back
 * into Write, which returns false, and RgbPngBytes turns that into an exception.
 */
#include "logo/rgb_png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <vector>

#include "picture/export_error.h"

namespace logo {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr int kBitDepth = 8;
constexpr std::size_t kPaletteEntries = 256;

// The picture as palette indices, one byte a pixel, and its palette; nothing when it has more
// than a palette holds. Most pixels repeat the one before, which is looked up once.
struct TIndexed {
  std::vector<png_color> Palette;
  std::vector<png_byte> Indices;
};

std::optional<TIndexed> Indexed(const picture::TRaster& picture) {
  TIndexed indexed;
  indexed.Indices.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  // No packed colour has its top byte set (red 255, 0, 0 packs to 0xFF0000), so the first pixel
  // never matches and is looked up.
  std::uint32_t last = 0xFFFFFFFF;
  png_byte lastIndex = 0;
  const std::uint8_t* sample = picture.Rgb.data();
  for (png_byte& index : indexed.Indices) {
    const std::uint32_t colour = sample[0] << 16 | sample[1] << 8 | sample[2];
    if (colour != last) {
      const auto found =
          std::find_if(indexed.Palette.begin(), indexed.Palette.end(), [&](const png_color& entry) {
            return entry.red == sample[0] && entry.green == sample[1] && entry.blue == sample[2];
          });
      const std::size_t position = found - indexed.Palette.begin();
      if (position == indexed.Palette.size()) {
        // The picture's 257th distinct colour ends the attempt; with 256 the positions run from 0
        // to 255 and still fit a png_byte.
        if (position == kPaletteEntries) return std::nullopt;
        indexed.Palette.push_back({sample[0], sample[1], sample[2]});
      }
      lastIndex = static_cast<png_byte>(position);
      last = colour;
    }
    index = lastIndex;
    sample += picture::kRgbSamples;
  }
  return indexed;
}

// Lives outside the frame that calls setjmp, so that the long jump skips no destructor.
struct TPngWriting {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  std::string Bytes;
  std::optional<TIndexed> Indexed;
  char Message[160] = {};

  TPngWriting() = default;
  TPngWriting(const TPngWriting&) = delete;
  TPngWriting& operator=(const TPngWriting&) = delete;
  // libpng accepts pointers that are still null, so this frees whatever had been made when a step
  // failed.
  ~TPngWriting() { png_destroy_write_struct(&Png, &Info); }
};

// libpng requires its error handler not to return. The message is copied first, cut to 159
// characters if longer, because the jump abandons libpng's frames.
[[noreturn]] void EscapeToCaller(png_structp png, png_const_charp message) {
  auto& writing = *static_cast<TPngWriting*>(png_get_error_ptr(png));
  std::snprintf(writing.Message, sizeof writing.Message, "%s", message);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// std::string's append may throw; libpng's own out-of-memory error is raised instead.
void TakeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto& writing = *static_cast<TPngWriting*>(png_get_io_ptr(png));
  // The flag lets png_error run after the catch block has ended: a long jump out of the handler
  // would skip the end of the exception's handling, and an exception must not pass through
  // libpng's C frames.
  bool taken = false;
  try {
    writing.Bytes.append(reinterpret_cast<const char*>(data), length);
    taken = true;
  } catch (...) {
  }
  if (!taken) png_error(png, "Out of memory");
}

void FlushNothing(png_structp) {}

bool Write(TPngWriting& writing, const picture::TRaster& picture, int dpi) {
  // Each libpng error raised further down comes back here as a second, non-zero return. Locals
  // below must therefore need no destructor.
  if (setjmp(png_jmpbuf(writing.Png))) return false;
  writing.Info = png_create_info_struct(writing.Png);
  if (writing.Info == nullptr) png_error(writing.Png, "Out of memory");
  png_set_write_fn(writing.Png, &writing, TakeBytes, FlushNothing);
  png_set_IHDR(writing.Png, writing.Info, static_cast<png_uint_32>(picture.Width),
               static_cast<png_uint_32>(picture.Height), kBitDepth,
               writing.Indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (writing.Indexed) {
    png_set_PLTE(writing.Png, writing.Info, writing.Indexed->Palette.data(),
                 static_cast<int>(writing.Indexed->Palette.size()));
  }
  if (dpi > 0) {
    // PNG records whole pixels a metre: 300 dpi / 0.0254 = 11811.02, stored as 11811.
    const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / kMetresPerInch));
    png_set_pHYs(writing.Png, writing.Info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  png_set_compression_level(writing.Png, 1);
  // Z_RLE looks only for repeats of the previous byte, which is enough for the runs of zeros the
  // filter leaves.
  png_set_compression_strategy(writing.Png, Z_RLE);
  png_set_filter(writing.Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(writing.Png, writing.Info);
  for (int y = 0; y < picture.Height; ++y) {
    // libpng only reads the row; its API is not const-correct.
    png_write_row(writing.Png, writing.Indexed ? writing.Indexed->Indices.data() +
                                                     static_cast<std::size_t>(y) * picture.Width
                                               : const_cast<png_bytep>(picture.Row(y)));
  }
  png_write_end(writing.Png, nullptr);
  return true;
}

}  // namespace

std::string RgbPngBytes(const picture::TRaster& picture, int dpi) {
  TPngWriting writing;
  writing.Indexed = Indexed(picture);
  writing.Png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &writing, EscapeToCaller, IgnoreWarning);
  if (writing.Png == nullptr || !Write(writing, picture, dpi)) {
    // Message is empty when libpng gave up without calling the error handler, as when its write
    // struct could not be allocated.
    throw picture::TExportError(std::string("PNG error: ") +
                                (writing.Message[0] != '\0' ? writing.Message : "Out of memory"));
  }
  return std::move(writing.Bytes);
}

}  // namespace logo
