#pragma once
// A picture handed over one row at a time, top to bottom. The JPEG writer reads its pictures this
// way, so a picture that is only to be compressed never has to be held whole in memory.

#include <cstdint>

#include "picture/raster.h"

namespace picture {

class TScanlines {
 public:
  virtual ~TScanlines() = default;

  virtual TSize Size() const = 0;
  // The Width * kRgbSamples samples of row y, asked for y = 0, 1, ... in turn; valid until the
  // next call.
  virtual const std::uint8_t* Row(int y) = 0;
};

// The rows of a picture already in memory.
class TRasterScanlines final : public TScanlines {
 public:
  explicit TRasterScanlines(const TRaster& raster) : FRaster(raster) {}

  TSize Size() const override { return {FRaster.Width, FRaster.Height}; }
  const std::uint8_t* Row(int y) override { return FRaster.Row(y); }

 private:
  const TRaster& FRaster;
};

}  // namespace picture
