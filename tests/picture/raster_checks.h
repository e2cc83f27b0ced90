/*
 * Reads single pixels of a raster and classifies them by exact sample values, for tests that
 * compare pictures. The whole-raster checks build on the same constants and accept an empty
 * raster.
 */
#pragma once
// Pixel checks of the picture tests.

#include <cstdint>

#include "picture/raster.h"

namespace picture_test {

// Does no range check: x and y must lie inside the raster, and the pointer is good only while the
// raster's samples stay in place.
inline const std::uint8_t* Pixel(const picture::TRaster& raster, int x, int y) {
  return raster.Row(y) + static_cast<std::size_t>(x) * picture::kRgbSamples;
}

// Not the opposite of IsWhite: a grey or coloured pixel is neither.
inline bool IsBlack(const picture::TRaster& raster, int x, int y) {
  const std::uint8_t* p = Pixel(raster, x, y);
  return p[0] == picture::kBlackSample && p[1] == picture::kBlackSample &&
         p[2] == picture::kBlackSample;
}

inline bool IsWhite(const picture::TRaster& raster, int x, int y) {
  const std::uint8_t* p = Pixel(raster, x, y);
  return p[0] == picture::kWhiteSample && p[1] == picture::kWhiteSample &&
         p[2] == picture::kWhiteSample;
}

inline bool AllWhite(const picture::TRaster& raster) {
  for (const std::uint8_t sample : raster.Rgb) {
    if (sample != picture::kWhiteSample) return false;
  }
  return true;
}

// Works on whole pixels, since a red one has only extreme samples yet is neither black nor white.
inline bool OnlyBlackAndWhite(const picture::TRaster& raster) {
  for (int y = 0; y < raster.Height; ++y) {
    for (int x = 0; x < raster.Width; ++x) {
      if (!IsBlack(raster, x, y) && !IsWhite(raster, x, y)) return false;
    }
  }
  return true;
}

}  // namespace picture_test
