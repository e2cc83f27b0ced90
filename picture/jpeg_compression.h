#pragma once
// JPEG streams as every export writes them: libjpeg defaults, the given quality with baseline
// tables, three components (JFIF, YCbCr), one sequential scan.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/byte_output.h"
#include "picture/raster.h"
#include "picture/scanlines.h"

namespace picture {

// Compresses a non-empty picture at quality 1..100 into output. False when output refused bytes.
// Throws TExportError "JPEG error #N", N being libjpeg's message code, when the library refuses,
// and std::bad_alloc when memory runs out (an output that throws it included). A dpi above 0 is
// recorded in the JFIF header as the density in dots an inch; 0 leaves libjpeg's 1:1 aspect.
bool CompressJpeg(TScanlines& picture, int quality, TByteOutput& output, int dpi = 0);

// The complete stream in memory.
std::vector<std::uint8_t> CompressJpeg(const TRaster& picture, int quality);

}  // namespace picture
