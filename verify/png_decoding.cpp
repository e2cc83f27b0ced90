/*
 * Decodes a whole PNG from memory to 8-bit grey with libpng's two-step reading: the header first,
 * for the size, then the pixels into a buffer made to fit.
 */
#include <png.h>

#include <cstddef>
#include <string>

#include "verify/picture_decoding.h"
#include "verify/read_back_error.h"

namespace verify {

TGreyPicture DecodePng(std::string_view bytes) {
  // libpng's simplified reading: no long jumps, the error in image.message.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    throw TReadBackError("libpng cannot decode it: " + std::string(image.message));
  }
  image.format = PNG_FORMAT_GRAY;
  TGreyPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.Pixels.resize(PNG_IMAGE_SIZE(image));
  const png_color white{255, 255, 255};
  // The row stride of 0 means rows without padding, as TGreyPicture keeps them. white is what
  // transparent pixels are blended onto, since the chosen format has no alpha.
  if (png_image_finish_read(&image, &white, picture.Pixels.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw TReadBackError("libpng cannot decode it: " + message);
  }
  return picture;
}

}  // namespace verify
