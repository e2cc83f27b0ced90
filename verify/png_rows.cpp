#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <string>

#include "verify/picture_decoding.h"
#include "verify/read_back_error.h"

namespace verify {
namespace {

// ITU-R BT.601 luma weights in thousandths, as the grey of a colour.
constexpr unsigned kRedWeight = 299;
constexpr unsigned kGreenWeight = 587;
constexpr unsigned kBlueWeight = 114;
constexpr unsigned kWeightSum = 1000;
constexpr int kBitsPerByte = 8;
constexpr int kRgbSamples = 3;

// The kinds of picture whose rows are made grey here, one at a time; any other goes through
// libpng's general decoding.
enum class TRowKind {
  kOther,
  kOneBit,   // one-bit grey or two colours, as pictures without a logo are written
  kPalette,  // 8-bit palette without transparency, as a picture of few colours with a logo
  kRgb,      // 8-bit RGB, as a picture of many colours with a logo
};

// Lives outside the frame that calls setjmp, so that the long jump skips no destructor.
struct TPngReading {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  std::string_view Bytes;
  std::size_t Offset = 0;
  std::string Error;
  TRowKind Kind = TRowKind::kOther;
  std::vector<std::uint8_t> Row;
  std::vector<std::uint8_t> Greys;  // of each palette entry or one-bit value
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

std::uint8_t Luma(unsigned red, unsigned green, unsigned blue) {
  return static_cast<std::uint8_t>((red * kRedWeight + green * kGreenWeight + blue * kBlueWeight) /
                                   kWeightSum);
}

TRowKind KindOf(TPngReading& reading) {
  if (png_get_interlace_type(reading.Png, reading.Info) != PNG_INTERLACE_NONE) {
    return TRowKind::kOther;
  }
  const int colourType = png_get_color_type(reading.Png, reading.Info);
  const int depth = png_get_bit_depth(reading.Png, reading.Info);
  if (depth == 1 && (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_PALETTE)) {
    return TRowKind::kOneBit;
  }
  if (depth != kBitsPerByte) return TRowKind::kOther;
  if (colourType == PNG_COLOR_TYPE_RGB) return TRowKind::kRgb;
  if (colourType == PNG_COLOR_TYPE_PALETTE &&
      png_get_valid(reading.Png, reading.Info, PNG_INFO_tRNS) == 0) {
    return TRowKind::kPalette;
  }
  return TRowKind::kOther;
}

// The grey of each palette entry, or of each value of a one-bit grey pixel.
std::vector<std::uint8_t> Greys(TPngReading& reading) {
  if (png_get_color_type(reading.Png, reading.Info) != PNG_COLOR_TYPE_PALETTE) return {0, 255};
  png_colorp palette = nullptr;
  int colours = 0;
  png_get_PLTE(reading.Png, reading.Info, &palette, &colours);
  // A value outside the palette, which libpng lets through, shows as white.
  std::vector<std::uint8_t> greys(std::size_t{1} << (reading.Kind == TRowKind::kOneBit ? 1 : 8),
                                  255);
  for (int i = 0; i < std::min(colours, static_cast<int>(greys.size())); ++i) {
    greys[i] = Luma(palette[i].red, palette[i].green, palette[i].blue);
  }
  return greys;
}

void MakeGrey(const TPngReading& reading, std::uint8_t* grey, int width) {
  const std::uint8_t* row = reading.Row.data();
  const std::vector<std::uint8_t>& greys = reading.Greys;
  switch (reading.Kind) {
    case TRowKind::kOneBit:
      for (int x = 0; x < width; ++x) {
        grey[x] = greys[(row[x / kBitsPerByte] >> (kBitsPerByte - 1 - x % kBitsPerByte)) & 1];
      }
      return;
    case TRowKind::kPalette:
      for (int x = 0; x < width; ++x) grey[x] = greys[row[x]];
      return;
    case TRowKind::kRgb:
      for (int x = 0; x < width; ++x, row += kRgbSamples) grey[x] = Luma(row[0], row[1], row[2]);
      return;
    case TRowKind::kOther:
      break;
  }
}

// Reads the rows of reading's picture, keeping those in wanted (ascending) as grey; false after
// libpng's error (reading.Error says which). Leaves reading.Kind kOther, having read nothing more
// than the header, for a kind of picture made grey elsewhere.
bool Decode(TPngReading& reading, const std::vector<int>& wanted) {
  if (setjmp(png_jmpbuf(reading.Png)) != 0) return false;
  png_set_read_fn(reading.Png, &reading, ReadBytes);
  png_read_info(reading.Png, reading.Info);
  reading.Kind = KindOf(reading);
  if (reading.Kind == TRowKind::kOther) return true;
  reading.Greys = Greys(reading);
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
      MakeGrey(reading, picture.Pixels.data() + next * static_cast<std::size_t>(width), width);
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
  if (reading.Kind != TRowKind::kOther) return std::move(reading.Picture);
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
