#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <string>

#include "verify/picture_decoding.h"
#include "verify/read_back_error.h"

namespace verify {
namespace {

// ITU-R BT.601 luma weights in thousandths, as the grey of a palette's colours.
constexpr unsigned kRedWeight = 299;
constexpr unsigned kGreenWeight = 587;
constexpr unsigned kBlueWeight = 114;
constexpr unsigned kWeightSum = 1000;
constexpr int kOneBitColours = 2;
constexpr int kBitsPerByte = 8;

// Lives outside the frame that calls setjmp, so that the long jump skips no destructor.
struct TPngReading {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  std::string_view Bytes;
  std::size_t Offset = 0;
  std::string Error;
  bool OneBit = false;  // a one-bit grey or two-colour picture without interlacing
  std::vector<std::uint8_t> Row;
  TGreyPicture Picture;

  TPngReading() = default;
  TPngReading(const TPngReading&) = delete;
  TPngReading& operator=(const TPngReading&) = delete;
  ~TPngReading() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto& reading = *static_cast<TPngReading*>(png_get_io_ptr(png));
  if (reading.Bytes.size() - reading.Offset < length) png_error(png, "the file ends early");
  std::copy_n(reading.Bytes.data() + reading.Offset, length, data);
  reading.Offset += length;
}

[[noreturn]] void Escape(png_structp png, png_const_charp message) {
  static_cast<TPngReading*>(png_get_error_ptr(png))->Error = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The grey of each of the two values a pixel of a one-bit picture can take.
void OneBitGreys(TPngReading& reading, std::uint8_t (&greys)[kOneBitColours]) {
  greys[0] = 0;
  greys[1] = 255;
  if (png_get_color_type(reading.Png, reading.Info) != PNG_COLOR_TYPE_PALETTE) return;
  png_colorp palette = nullptr;
  int colours = 0;
  png_get_PLTE(reading.Png, reading.Info, &palette, &colours);
  for (int i = 0; i < std::min(colours, kOneBitColours); ++i) {
    greys[i] =
        static_cast<std::uint8_t>((palette[i].red * kRedWeight + palette[i].green * kGreenWeight +
                                   palette[i].blue * kBlueWeight) /
                                  kWeightSum);
  }
}

// Reads the rows of reading's picture, keeping those in wanted (ascending) as grey; false after
// libpng's error (reading.Error says which). Leaves reading.OneBit false, having read nothing more
// than the header, for any other kind of picture.
bool Decode(TPngReading& reading, const std::vector<int>& wanted) {
  if (setjmp(png_jmpbuf(reading.Png)) != 0) return false;
  png_set_read_fn(reading.Png, &reading, ReadBytes);
  png_read_info(reading.Png, reading.Info);
  const int colourType = png_get_color_type(reading.Png, reading.Info);
  reading.OneBit = png_get_bit_depth(reading.Png, reading.Info) == 1 &&
                   png_get_interlace_type(reading.Png, reading.Info) == PNG_INTERLACE_NONE &&
                   (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_PALETTE);
  if (!reading.OneBit) return true;
  std::uint8_t greys[kOneBitColours];
  OneBitGreys(reading, greys);
  const int width = static_cast<int>(png_get_image_width(reading.Png, reading.Info));
  const int height = static_cast<int>(png_get_image_height(reading.Png, reading.Info));
  TGreyPicture& picture = reading.Picture;
  picture.Width = width;
  picture.Height = static_cast<int>(wanted.size());
  picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height, 255);
  reading.Row.resize(png_get_rowbytes(reading.Png, reading.Info));
  std::size_t next = 0;
  for (int y = 0; y < height && next < wanted.size(); ++y) {
    png_read_row(reading.Png, reading.Row.data(), nullptr);
    for (; next < wanted.size() && wanted[next] == y; ++next) {
      std::uint8_t* grey = picture.Pixels.data() + next * static_cast<std::size_t>(width);
      for (int x = 0; x < width; ++x) {
        const int bit =
            (reading.Row[x / kBitsPerByte] >> (kBitsPerByte - 1 - x % kBitsPerByte)) & 1;
        grey[x] = greys[bit];
      }
    }
  }
  return true;
}

}  // namespace

TGreyPicture DecodePngRows(std::string_view bytes, const std::vector<int>& rows) {
  TPngReading reading;
  reading.Bytes = bytes;
  reading.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, Escape, IgnoreWarning);
  if (reading.Png != nullptr) reading.Info = png_create_info_struct(reading.Png);
  if (reading.Info == nullptr) throw TReadBackError("libpng cannot decode it: out of memory");
  if (!Decode(reading, rows)) throw TReadBackError("libpng cannot decode it: " + reading.Error);
  if (reading.OneBit) return std::move(reading.Picture);
  // Any other kind of PNG through the general decoding, which every kind takes.
  const TGreyPicture whole = DecodePng(bytes);
  TGreyPicture picture{whole.Width, static_cast<int>(rows.size()), {}};
  picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height, 255);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] < 0 || rows[i] >= whole.Height) continue;
    std::copy_n(whole.Pixels.data() + static_cast<std::size_t>(rows[i]) * whole.Width, whole.Width,
                picture.Pixels.data() + i * static_cast<std::size_t>(whole.Width));
  }
  return picture;
}

}  // namespace verify
