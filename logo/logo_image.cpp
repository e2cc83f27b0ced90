/*
 * Turns a logo file into straight RGBA pixels and scales them on demand. LoadLogo reads the file
 * under a size limit and passes the bytes to LogoOfBytes, which picks libpng, libjpeg or librsvg
 * by content and keeps the bytes beside the pixels. Errors from the libraries become TLogoError,
 * and LoadLogo adds the path to them. ScaledPixels shares a cache guarded by a mutex, while
 * SvgHandle and RefuseSvg also serve code that draws an SVG again from its bytes.
 */
#include "logo/logo_image.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <filesystem>
#include <memory>

#include "files/file_error.h"
#include "files/file_reader.h"
#include "logo/svg_library.h"
#include "picture/jpeg_errors.h"

namespace logo {
namespace {

constexpr int kRgbaSamples = 4;
constexpr int kAlpha = 3;
constexpr int kOpaque = 255;
// A logo file larger than this is no logo; reading it whole would only cost memory.
constexpr std::uintmax_t kMaxLogoFileBytes = 64 * 1024 * 1024;
// The largest side decoded: a logo is drawn in at most half of a picture of 20000 pixels.
constexpr unsigned kMaxLogoSide = 10000;
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G'};
constexpr unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};

// The length is compared first so that a file shorter than the signature is not read past its end.
// Bytes are compared as unsigned, because 0x89 or 0xFF in a signed char would be negative and
// never match.
bool StartsWith(const std::string& bytes, const unsigned char* signature, std::size_t size) {
  return bytes.size() >= size &&
         std::equal(signature, signature + size, bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

// An empty side would make Aspect() divide by zero or give zero. The upper limit bounds the pixel
// buffer at 10000 * 10000 * 4 = 400 million bytes.
void CheckSide(unsigned width, unsigned height) {
  if (width == 0 || height == 0) throw TLogoError("the picture is empty");
  if (width > kMaxLogoSide || height > kMaxLogoSide) {
    throw TLogoError("the picture is wider or taller than " + std::to_string(kMaxLogoSide) +
                     " pixels");
  }
}

TRgbaImage DecodePng(const std::string& bytes) {
  // libpng's simplified reading: no long jumps, the error in image.message.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    throw TLogoError("libpng cannot decode it: " + std::string(image.message));
  }
  // CheckSide is about to throw, and libpng still holds its reading state between begin and
  // finish, so that state is released first.
  if (image.width > kMaxLogoSide || image.height > kMaxLogoSide) png_image_free(&image);
  CheckSide(image.width, image.height);
  // Makes libpng convert palette, grey and 16-bit pictures to 8-bit RGBA. It has to be set before
  // PNG_IMAGE_SIZE, which computes the buffer's size from the format.
  image.format = PNG_FORMAT_RGBA;
  TRgbaImage picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.Rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.Rgba.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw TLogoError("libpng cannot decode it: " + message);
  }
  return picture;
}

// Lives outside the frame that calls setjmp, so that the long jump skips no destructor.
struct TJpegReading {
  jpeg_decompress_struct Info{};
  picture::TJpegErrors Errors{};
  TRgbaImage Picture;
  std::vector<std::uint8_t> Row;
  bool TooLarge = false;

  TJpegReading() = default;
  // Info holds pointers to libjpeg's own memory, which a copy would release a second time.
  TJpegReading(const TJpegReading&) = delete;
  TJpegReading& operator=(const TJpegReading&) = delete;
  // Also runs when decoding failed early: Info starts zeroed, and libjpeg destroys an object
  // without a memory manager as a no-op.
  ~TJpegReading() { jpeg_destroy_decompress(&Info); }
};

// Returns false when libjpeg reported an error, with the error state left in reading for the
// caller to format. This frame must keep no local with a destructor, since the long jump would
// skip it; buffers belong in TJpegReading.
bool DecodeJpeg(TJpegReading& reading, const std::string& bytes) {
  jpeg_decompress_struct& info = reading.Info;
  info.err = picture::EscapingErrorManager(reading.Errors);
  // Must precede the first libjpeg call that can fail, because the error handler jumps back to
  // this point.
  if (setjmp(reading.Errors.Escape) != 0) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Has libjpeg deliver three samples a pixel for grey and YCbCr files too, which the row buffer
  // and the copy below count on. A colour space it cannot convert ends in the error jump.
  info.out_color_space = JCS_RGB;
  // The header alone gives the size, so an oversized picture is turned down before any pixel
  // memory is taken. The caller turns the flag into the exception.
  if (info.image_width > kMaxLogoSide || info.image_height > kMaxLogoSide) {
    reading.TooLarge = true;
    return true;
  }
  jpeg_start_decompress(&info);
  TRgbaImage& picture = reading.Picture;
  picture.Width = static_cast<int>(info.output_width);
  picture.Height = static_cast<int>(info.output_height);
  // Presets alpha to 255 throughout, as a JPEG has no opacity; the loop then copies just the three
  // colour samples.
  picture.Rgba.assign(static_cast<std::size_t>(picture.Width) * picture.Height * kRgbaSamples,
                      kOpaque);
  reading.Row.resize(static_cast<std::size_t>(picture.Width) * 3);
  while (info.output_scanline < info.output_height) {
    // Worked out before the read, because jpeg_read_scanlines advances output_scanline.
    std::uint8_t* target = picture.Rgba.data() + static_cast<std::size_t>(info.output_scanline) *
                                                     picture.Width * kRgbaSamples;
    JSAMPROW row = reading.Row.data();
    jpeg_read_scanlines(&info, &row, 1);
    for (int x = 0; x < picture.Width; ++x) {
      std::copy_n(reading.Row.data() + x * 3, 3, target + x * kRgbaSamples);
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

TRgbaImage DecodeJpeg(const std::string& bytes) {
  TJpegReading reading;
  if (!DecodeJpeg(reading, bytes)) {
    char message[JMSG_LENGTH_MAX];
    reading.Errors.Manager.format_message(reinterpret_cast<j_common_ptr>(&reading.Info), message);
    throw TLogoError("libjpeg cannot decode it: " + std::string(message));
  }
  // Picture is still 0 x 0 here and would be reported as empty, so a side just over the limit is
  // passed to get the right message.
  if (reading.TooLarge) CheckSide(kMaxLogoSide + 1, 1);
  CheckSide(reading.Picture.Width, reading.Picture.Height);
  // A member is not moved implicitly on return; without the move the whole pixel buffer would be
  // copied.
  return std::move(reading.Picture);
}

// The function is named just inside decltype and as a string, so the macro itself makes no direct
// reference to the library's symbol, while the call keeps the signature from the header.
#define SELVAR_RSVG(name) Rsvg<decltype(::name)>(#name)

// The drawing's width over height: its own size when it has one, else its view box's, else 1.
double SvgAspect(RsvgHandle* handle) {
  double width = 0, height = 0;
  if (SELVAR_RSVG(rsvg_handle_get_intrinsic_size_in_pixels)(handle, &width, &height) && width > 0 &&
      height > 0) {
    return width / height;
  }
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength lengthW{}, lengthH{};
  RsvgRectangle viewBox{};
  SELVAR_RSVG(rsvg_handle_get_intrinsic_dimensions)
  (handle, &hasWidth, &lengthW, &hasHeight, &lengthH, &hasViewBox, &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return viewBox.width / viewBox.height;
  return 1;
}

TRgbaImage RenderSvg(const std::string& bytes) {
  const TRsvgHandle handle = SvgHandle(bytes);
  const double aspect = SvgAspect(handle.get());
  // The longer side gets kSvgPixels: aspect 2 gives 1024 x 512 and aspect 0.5 gives 512 x 1024. An
  // aspect of 3000 would round the height to 0, hence the floor of 1.
  const int width = aspect >= 1 ? kSvgPixels : std::max(1, int(std::lround(kSvgPixels * aspect)));
  const int height = aspect >= 1 ? std::max(1, int(std::lround(kSvgPixels / aspect))) : kSvgPixels;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, double(width), double(height)};
  GError* error = nullptr;
  const bool drawn =
      SELVAR_RSVG(rsvg_handle_render_document)(handle.get(), cairo, &viewport, &error);
  cairo_destroy(cairo);
  // Cairo may hold back drawing; the flush makes it land in memory before the pixels are read
  // directly.
  cairo_surface_flush(surface);
  TRgbaImage picture{width, height, {}};
  picture.Rgba.resize(static_cast<std::size_t>(width) * height * kRgbaSamples);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; drawn && data != nullptr && y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      // cairo's ARGB32 is premultiplied, in native byte order.
      const std::uint32_t pixel = row[x];
      // The pixel is read as one 32-bit number, so alpha is the top byte and red, green and blue
      // sit at shifts 16, 8 and 0 on any byte order.
      const unsigned alpha = pixel >> 24;
      std::uint8_t* target = picture.Rgba.data() + (y * width + x) * kRgbaSamples;
      for (int c = 0; c < 3; ++c) {
        const unsigned premultiplied = (pixel >> (16 - 8 * c)) & 0xFF;
        // Undoes the premultiplication, rounded to nearest: 64 at alpha 128 gives (64 * 255 + 64)
        // / 128 = 128. Alpha 0 carries no colour and would divide by zero.
        target[c] =
            alpha == 0 ? 0 : static_cast<std::uint8_t>((premultiplied * 255 + alpha / 2) / alpha);
      }
      target[kAlpha] = static_cast<std::uint8_t>(alpha);
    }
  }
  cairo_surface_destroy(surface);
  // Throws, so it has to wait until the cairo objects are released.
  if (!drawn) RefuseSvg(error);
  return picture;
}

}  // namespace

// Takes ownership of error, which may be null. The message is copied first because g_error_free
// releases its text.
[[noreturn]] void RefuseSvg(GError* error) {
  const std::string message = error != nullptr ? error->message : "unknown error";
  if (error != nullptr) SELVAR_RSVG(g_error_free)(error);
  throw TLogoError("librsvg cannot draw it: " + message);
}

TRsvgHandle SvgHandle(const std::string& bytes) {
  GError* error = nullptr;
  TRsvgHandle handle(SELVAR_RSVG(rsvg_handle_new_from_data)(
      reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error));
  if (!handle) RefuseSvg(error);
  return handle;
}

// A box filter: each target pixel averages a block of source pixels whose edges come from integer
// division.
TRgbaImage TRgbaImage::Scaled(int width, int height) const {
  TRgbaImage scaled{width, height, {}};
  scaled.Rgba.resize(static_cast<std::size_t>(width) * height * kRgbaSamples);
  for (int y = 0; y < height; ++y) {
    const int top = static_cast<int>(std::int64_t{y} * Height / height);
    // Shrinking 5 rows to 2 gives the blocks 0 to 2 and 2 to 5, with no gap or overlap. Enlarging
    // 2 rows to 4 would leave row 0 with an empty block, 0 to 0, so at least one source row is
    // forced; that also keeps count above zero. The products are 64-bit so that large sides cannot
    // overflow.
    const int bottom = std::max(top + 1, static_cast<int>(std::int64_t{y + 1} * Height / height));
    for (int x = 0; x < width; ++x) {
      const int left = static_cast<int>(std::int64_t{x} * Width / width);
      const int right = std::max(left + 1, static_cast<int>(std::int64_t{x + 1} * Width / width));
      std::uint64_t sums[kRgbaSamples] = {};
      for (int sy = top; sy < bottom; ++sy) {
        for (int sx = left; sx < right; ++sx) {
          const std::uint8_t* pixel = Rgba.data() + (std::size_t(sy) * Width + sx) * kRgbaSamples;
          // Weighting by alpha keeps hidden colours out of the edges. Opaque red beside
          // transparent black gives red 255 * 255 / 255 = 255 at alpha 127; a plain average would
          // darken the red to 127.
          for (int c = 0; c < 3; ++c) sums[c] += std::uint64_t{pixel[c]} * pixel[kAlpha];
          sums[kAlpha] += pixel[kAlpha];
        }
      }
      const std::uint64_t count = std::uint64_t(bottom - top) * (right - left);
      std::uint8_t* target = scaled.Rgba.data() + (std::size_t(y) * width + x) * kRgbaSamples;
      for (int c = 0; c < 3; ++c) {
        target[c] = sums[kAlpha] == 0 ? 0 : static_cast<std::uint8_t>(sums[c] / sums[kAlpha]);
      }
      target[kAlpha] = static_cast<std::uint8_t>(sums[kAlpha] / count);
    }
  }
  return scaled;
}

// The lock is held while scaling, so threads asking for the same size wait and share one result.
// Copies of a TLogoImage share the cache as well, so Pixels must not change once this has been
// called.
std::shared_ptr<const TRgbaImage> TLogoImage::ScaledPixels(int width, int height) const {
  // A few sizes are enough for any batch; a run of many sizes keeps only the latest.
  constexpr std::size_t kKeptSizes = 16;
  const std::lock_guard lock(FScaled->Mutex);
  const auto found = FScaled->Sizes.find({width, height});
  if (found != FScaled->Sizes.end()) return found->second;
  // Pictures already handed out survive the clearing, because their callers hold shared pointers
  // to them.
  if (FScaled->Sizes.size() >= kKeptSizes) FScaled->Sizes.clear();
  auto scaled = std::make_shared<const TRgbaImage>(Pixels.Scaled(width, height));
  FScaled->Sizes.emplace(std::pair{width, height}, scaled);
  return scaled;
}

TLogoImage LogoOfBytes(std::string bytes) {
  TLogoImage logo;
  if (StartsWith(bytes, kPngSignature, sizeof kPngSignature)) {
    logo.Kind = TLogoKind::kPng;
    logo.Pixels = DecodePng(bytes);
  } else if (StartsWith(bytes, kJpegSignature, sizeof kJpegSignature)) {
    logo.Kind = TLogoKind::kJpeg;
    logo.Pixels = DecodeJpeg(bytes);
  } else if (bytes.find("<svg") != std::string::npos) {
    logo.Kind = TLogoKind::kSvg;
    logo.Pixels = RenderSvg(bytes);
  } else {
    throw TLogoError("it is not a PNG, JPEG or SVG picture");
  }
  // Moved last, since the decoders above still read from it.
  logo.Bytes = std::move(bytes);
  return logo;
}

TLogoImage LoadLogo(const std::string& path) {
  try {
    std::string bytes;
    files::ReadFileChunks(
        std::filesystem::path(path),
        [&](std::string_view chunk) {
          // Tested before appending, so the buffer never grows past the limit; a file of exactly
          // 64 MiB passes.
          if (bytes.size() + chunk.size() > kMaxLogoFileBytes) {
            throw TLogoError("the file is larger than 64 MiB");
          }
          bytes.append(chunk);
          return true;
        },
        files::TFileKinds::kRegularOnly);
    return LogoOfBytes(std::move(bytes));
  } catch (const files::TFileError& error) {
    throw TLogoError("cannot use the logo \"" + path + "\": " + error.what());
  } catch (const TLogoError& error) {
    throw TLogoError("cannot use the logo \"" + path + "\": " + error.what());
  }
}

}  // namespace logo
