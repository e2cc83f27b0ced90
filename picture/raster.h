#pragma once
// An RGB picture held in memory: 8 bits per sample, rows top-down, no padding between rows.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace picture {

constexpr int kRgbSamples = 3;
constexpr std::uint8_t kBlackSample = 0;
constexpr std::uint8_t kWhiteSample = 255;

struct TSize {
  int Width = 0;
  int Height = 0;

  bool operator==(const TSize&) const = default;
};

struct TRaster {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;  // Width * Height * kRgbSamples bytes

  bool Empty() const { return Width < 1 || Height < 1; }
  std::size_t RowBytes() const { return static_cast<std::size_t>(Width) * kRgbSamples; }
  std::uint8_t* Row(int y) { return Rgb.data() + static_cast<std::size_t>(y) * RowBytes(); }
  const std::uint8_t* Row(int y) const {
    return Rgb.data() + static_cast<std::size_t>(y) * RowBytes();
  }

  bool operator==(const TRaster&) const = default;
};

// A width x height raster, every pixel white; 0 x 0 is the empty raster.
TRaster WhiteRaster(int width, int height);

}  // namespace picture
