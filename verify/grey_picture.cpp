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
    for (int x = 0; x < large.Width; ++x) to[x] = from[x / factor];
  }
  return large;
}

}  // namespace verify
