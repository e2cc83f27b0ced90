/*
 * Decodes a JPEG stream held in memory to RGB rows and reports through Valid whether that worked.
 * DecodeJpeg owns both the libjpeg state and the result, and Decompress fills them, so they
 * outlive a jump out of libjpeg.
 */
#include "fuzz/jpeg_decoding.h"

#include <csetjmp>

#include "picture/jpeg_errors.h"

namespace fuzz {
namespace {

constexpr std::size_t kRgbComponents = 3;

// Kept outside the frame that calls setjmp, so that nothing is lost when an error jumps back.
struct TDecompression {
  jpeg_decompress_struct Info{};
  picture::TJpegErrors Errors{};

  TDecompression() = default;
  TDecompression(const TDecompression&) = delete;
  TDecompression& operator=(const TDecompression&) = delete;
  ~TDecompression() { jpeg_destroy_decompress(&Info); }
};

bool Decompress(TDecompression& decompression, const std::vector<std::uint8_t>& stream,
                TDecodedJpeg& decoded) {
  jpeg_decompress_struct& info = decompression.Info;
  info.err = picture::EscapingErrorManager(decompression.Errors);
  // A libjpeg error in the calls below comes back here, so this has to precede the first of them.
  if (setjmp(decompression.Errors.Escape)) return false;

  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, stream.data(), static_cast<unsigned long>(stream.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  // Set before the pixels are decoded, so a later error leaves these filled in with Valid false.
  decoded.Width = static_cast<int>(info.image_width);
  decoded.Height = static_cast<int>(info.image_height);
  decoded.Components = info.num_components;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // A width of 5 gives 15 bytes a row, so scanline 2 starts at byte 30, even for a one-component
  // stream.
  const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * kRgbComponents;
  decoded.Rgb.resize(rowBytes * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = decoded.Rgb.data() + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

TDecodedJpeg DecodeJpeg(const std::vector<std::uint8_t>& stream) {
  TDecompression decompression;
  TDecodedJpeg decoded;
  decoded.Valid = Decompress(decompression, stream, decoded);
  return decoded;
}

}  // namespace fuzz
