/*
 * Resizes grey pictures by whole steps: one function repeats pixels to enlarge, the other averages
 * 2 x 2 blocks to halve, and both return a new picture.
 */
#include "verify/grey_picture.h"

#include <algorithm>
#include <cstddef>

namespace verify {

TGreyPicture Enlarged(const TGreyPicture& picture, int factor) {
  TGreyPicture large{picture.Width * factor, picture.Height * factor, {}};
  large.Pixels.resize(static_cast<std::size_t>(large.Width) * large.Height);
  for (int y = 0; y < large.Height; ++y) {
    const std::uint8_t* from =
        picture.Pixels.data() + static_cast<std::size_t>(y / factor) * picture.Width;
    std::uint8_t* to = large.Pixels.data() + static_cast<std::size_t>(y) * large.Width;
    // Integer division picks the source pixel: with factor 3, x 0 to 2 take source column 0 and x
    // 3 to 5 column 1.
    for (int x = 0; x < large.Width; ++x) to[x] = from[x / factor];
  }
  return large;
}

TGreyPicture Halved(const TGreyPicture& picture) {
  TGreyPicture half{picture.Width / 2, picture.Height / 2, {}};
  half.Pixels.resize(static_cast<std::size_t>(half.Width) * half.Height);
  for (int y = 0; y < half.Height; ++y) {
    const std::uint8_t* upper =
        picture.Pixels.data() + static_cast<std::size_t>(2 * y) * picture.Width;
    const std::uint8_t* lower = upper + picture.Width;
    std::uint8_t* to = half.Pixels.data() + static_cast<std::size_t>(y) * half.Width;
    for (int x = 0; x < half.Width; ++x) {
      // The + 2 rounds to nearest: a sum of 6 gives 2, where plain division would give 1. The sum
      // is an int, so four times 255 fits.
      to[x] = static_cast<std::uint8_t>(
          (upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1] + 2) / 4);
    }
  }
  return half;
}

}  // namespace verify
