#include "picture/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

#include "picture/export_error.h"

namespace picture {
namespace {

// 1-bit grey or palette: eight pixels a byte, the leftmost in the highest bit, a set bit white (the
// palette's entry 1, the light colour).
constexpr int kBitDepth = 1;
constexpr int kPixelsPerByte = 8;
constexpr png_byte kLeftmostPixel = 0x80;
constexpr png_byte kAllLight = 0xFF;
constexpr double kMetresPerInch = 0.0254;

// Each row of modules repeats for as many rows as a module has pixels: the "up" filter turns every
// repeat into zeros and zlib's run-length strategy packs those and the long runs within a row,
// about as small as its default level for small modules and a third of its fastest level's size
// for large ones, at the fastest level's speed (figures in the bench).
constexpr int kRowFilters = PNG_FILTER_UP;

// libpng's messages are one short line; a longer one is cut.
constexpr std::size_t kMessageBytes = 160;
constexpr char kOutOfMemory[] = "Out of memory";

// Everything that lives across libpng's calls, outside the frame that calls setjmp, so that the
// long jump back on an error skips no destructor; the destructor releases libpng's structs on both
// paths.
struct TPngWriting {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  TByteOutput* Output = nullptr;
  std::vector<png_byte> Pending;
  bool OutputRefused = false;
  std::vector<png_byte> LightRow;
  std::vector<png_byte> Row;
  char Message[kMessageBytes] = {};

  TPngWriting(int side, TByteOutput& output)
      : Output(&output),
        LightRow((static_cast<std::size_t>(side) + kPixelsPerByte - 1) / kPixelsPerByte, kAllLight),
        Row(LightRow.size()) {}
  TPngWriting(const TPngWriting&) = delete;
  TPngWriting& operator=(const TPngWriting&) = delete;
  ~TPngWriting() { png_destroy_write_struct(&Png, &Info); }
};

// libpng's default prints and jumps through a buffer of its own; this one keeps the message and
// jumps back to the caller's setjmp.
[[noreturn]] void EscapeToCaller(png_structp png, png_const_charp message) {
  auto& writing = *static_cast<TPngWriting*>(png_get_error_ptr(png));
  std::snprintf(writing.Message, sizeof writing.Message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings would go to stderr; a library has no business printing.
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng hands over its stream in pieces of a few bytes (each chunk's header) to 8 KB (zlib's
// buffer); they are gathered into larger writes for the output.
constexpr std::size_t kPendingBytes = 64 * 1024;
constexpr char kOutputRefused[] = "Output refused";

// No exception may cross libpng: running out of memory becomes libpng's own error, raised once
// the handler has left (so that the jump skips no live object), and so does an output that
// refuses the bytes.
void PassPending(png_structp png, TPngWriting& writing) {
  bool passed = false;
  try {
    passed = writing.Output->Write(writing.Pending.data(), writing.Pending.size());
    writing.OutputRefused = !passed;
  } catch (const std::bad_alloc&) {
  }
  writing.Pending.clear();
  if (!passed) png_error(png, writing.OutputRefused ? kOutputRefused : kOutOfMemory);
}

void TakeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto& writing = *static_cast<TPngWriting*>(png_get_io_ptr(png));
  writing.Pending.insert(writing.Pending.end(), data, data + length);
  if (writing.Pending.size() >= kPendingBytes) PassPending(png, writing);
}

void FlushNothing(png_structp) {}

// Clears the bits of pixels first to first + count - 1 (dark).
void Darken(std::vector<png_byte>& row, int first, int count) {
  for (int pixel = first; pixel < first + count; ++pixel) {
    row[static_cast<std::size_t>(pixel / kPixelsPerByte)] &=
        static_cast<png_byte>(~(kLeftmostPixel >> (pixel % kPixelsPerByte)));
  }
}

void WriteRows(png_structp png, const std::vector<png_byte>& row, int count) {
  // libpng only reads the row; its API is not const-correct.
  auto* bytes = const_cast<png_bytep>(row.data());
  for (int i = 0; i < count; ++i) png_write_row(png, bytes);
}

// False when libpng reported an error; its message is then in writing.Message. Each row of modules
// is packed once and written as many times as a module has pixels.
bool Write(TPngWriting& writing, const TRaster& modules, const TWholePixelLayout& layout,
           TColour dark, TColour light, int dpi) {
  if (setjmp(png_jmpbuf(writing.Png))) return false;

  writing.Info = png_create_info_struct(writing.Png);
  if (writing.Info == nullptr) png_error(writing.Png, kOutOfMemory);
  writing.Pending.reserve(kPendingBytes);
  png_set_write_fn(writing.Png, &writing, TakeBytes, FlushNothing);
  const auto side = static_cast<png_uint_32>(layout.Side);
  // Black on white stays grey, as it always was written; other colours take a palette.
  const bool grey = dark == kBlack && light == kWhite;
  png_set_IHDR(writing.Png, writing.Info, side, side, kBitDepth,
               grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!grey) {
    png_color palette[2] = {{dark.R, dark.G, dark.B}, {light.R, light.G, light.B}};
    png_set_PLTE(writing.Png, writing.Info, palette, 2);
  }
  if (dpi > 0) {
    // pHYs counts pixels a metre.
    const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / kMetresPerInch));
    png_set_pHYs(writing.Png, writing.Info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  png_set_compression_strategy(writing.Png, Z_RLE);
  png_set_filter(writing.Png, PNG_FILTER_TYPE_BASE, kRowFilters);
  png_write_info(writing.Png, writing.Info);

  const int unit = layout.ModulePixels;
  WriteRows(writing.Png, writing.LightRow, layout.Offset);
  for (int y = 0; y < modules.Height; ++y) {
    std::copy(writing.LightRow.begin(), writing.LightRow.end(), writing.Row.begin());
    const std::uint8_t* row = modules.Row(y);
    for (int x = 0; x < modules.Width; ++x) {
      if (row[static_cast<std::size_t>(x) * kRgbSamples] == kBlackSample) {
        Darken(writing.Row, layout.Offset + x * unit, unit);
      }
    }
    WriteRows(writing.Png, writing.Row, unit);
  }
  WriteRows(writing.Png, writing.LightRow, layout.Side - layout.Offset - modules.Height * unit);
  png_write_end(writing.Png, nullptr);
  if (!writing.Pending.empty()) PassPending(writing.Png, writing);
  return true;
}

}  // namespace

bool WritePng(const TRaster& modules, const TWholePixelLayout& layout, TByteOutput& output,
              TColour dark, TColour light, int dpi) {
  TPngWriting writing(std::max(layout.Side, 0), output);
  writing.Png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &writing, EscapeToCaller, IgnoreWarning);
  if (writing.Png != nullptr && Write(writing, modules, layout, dark, light, dpi)) return true;
  if (writing.OutputRefused) return false;
  throw TExportError(std::string("PNG error: ") +
                     (writing.Message[0] != '\0' ? writing.Message : kOutOfMemory));
}

std::string PngBytes(const TRaster& modules, const TWholePixelLayout& layout, TColour dark,
                     TColour light, int dpi) {
  TStringOutput output;
  WritePng(modules, layout, output, dark, light, dpi);
  return std::move(output.Bytes);
}

}  // namespace picture
