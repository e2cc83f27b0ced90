/*
 * Decodes a JPEG held in memory to 8-bit grey through libjpeg, at a scale chosen once the header
 * has told the width. Both public functions pass their rule for the scale to Decoded, which owns
 * the reading state and turns a failed Decode into a TReadBackError. An error inside libjpeg comes
 * back to Decode by a long jump, so the pixels and libjpeg's own state are kept in Decoded's
 * frame.
 */
#include <csetjmp>
#include <cstddef>
#include <functional>
#include <string>

#include "picture/jpeg_errors.h"
#include "verify/picture_decoding.h"
#include "verify/read_back_error.h"

namespace verify {
namespace {

// Lives outside the frame that calls setjmp, so that the long jump skips no destructor.
struct TJpegReading {
  jpeg_decompress_struct Info{};
  picture::TJpegErrors Errors{};
  TGreyPicture Picture;

  TJpegReading() = default;
  TJpegReading(const TJpegReading&) = delete;
  TJpegReading& operator=(const TJpegReading&) = delete;
  // Info starts zeroed, so this also works when libjpeg failed before allocating anything.
  ~TJpegReading() { jpeg_destroy_decompress(&Info); }
};

// libjpeg decodes at 1/1, 1/2, 1/4 or 1/8 of the size.
constexpr unsigned kLargestScaleDenominator = 8;

// The denominator (1, 2, 4 or 8) to decode a picture imageWidth pixels wide at.
using TScaleChoice = std::function<unsigned(unsigned imageWidth)>;

// Returns false after libjpeg's error; reading.Errors tells which.
bool Decode(TJpegReading& reading, std::string_view bytes, const TScaleChoice& denominator) {
  jpeg_decompress_struct& info = reading.Info;
  info.err = picture::EscapingErrorManager(reading.Errors);
  // Set before jpeg_create_decompress, which can already report an error and needs somewhere to
  // jump.
  if (setjmp(reading.Errors.Escape) != 0) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Colour space and scale go between the header, which sets their defaults, and
  // jpeg_start_decompress, which works out the output size from them.
  info.out_color_space = JCS_GRAYSCALE;
  info.scale_num = 1;
  info.scale_denom = denominator(info.image_width);
  jpeg_start_decompress(&info);
  TGreyPicture& picture = reading.Picture;
  picture.Width = static_cast<int>(info.output_width);
  picture.Height = static_cast<int>(info.output_height);
  picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture.Pixels.data() + static_cast<std::size_t>(info.output_scanline) *
                                               static_cast<std::size_t>(picture.Width);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

TGreyPicture Decoded(std::string_view bytes, const TScaleChoice& denominator) {
  TJpegReading reading;
  if (!Decode(reading, bytes, denominator)) {
    char message[JMSG_LENGTH_MAX];
    reading.Errors.Manager.format_message(reinterpret_cast<j_common_ptr>(&reading.Info), message);
    throw TReadBackError("libjpeg cannot decode it: " + std::string(message));
  }
  return std::move(reading.Picture);
}

}  // namespace

TGreyPicture DecodeJpeg(std::string_view bytes, int minSide) {
  return Decoded(bytes, [minSide](unsigned imageWidth) {
    unsigned denominator = 1;
    // For a width of 1000 and minSide 200, 500 and 250 are wide enough but 125 is not, so the
    // denominator ends at 4. A minSide of 0 leaves it at 1.
    while (minSide > 0 && denominator < kLargestScaleDenominator &&
           imageWidth / (denominator * 2) >= static_cast<unsigned>(minSide)) {
      denominator *= 2;
    }
    return denominator;
  });
}

TGreyPicture DecodeJpegShrunk(std::string_view bytes, int shrink) {
  return Decoded(bytes, [shrink](unsigned) { return static_cast<unsigned>(shrink); });
}

}  // namespace verify
