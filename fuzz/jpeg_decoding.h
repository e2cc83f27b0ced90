#pragma once
// Decoding a JPEG stream back with libjpeg, to check what the export wrote.

#include <cstdint>
#include <vector>

namespace fuzz {

struct TDecodedJpeg {
  bool Valid = false;  // false when libjpeg refused the stream
  int Width = 0;
  int Height = 0;
  int Components = 0;             // as stored in the stream
  std::vector<std::uint8_t> Rgb;  // the pixels as RGB, rows top-down
};

TDecodedJpeg DecodeJpeg(const std::vector<std::uint8_t>& stream);

}  // namespace fuzz
