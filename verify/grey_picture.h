#pragma once
// A picture as a reader sees it: 8-bit grey, rows top-down, no padding between rows.

#include <cstdint>
#include <vector>

namespace verify {

struct TGreyPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height bytes, 0 black to 255 white
};

// picture with every pixel made factor x factor pixels (factor >= 1).
TGreyPicture Enlarged(const TGreyPicture& picture, int factor);

// picture made half as wide and high, each pixel the average of the 2 x 2 it stands for; an odd
// last column or row is left out.
TGreyPicture Halved(const TGreyPicture& picture);

}  // namespace verify
