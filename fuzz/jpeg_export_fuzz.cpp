// The JPEG export of arbitrary pictures, text lengths and qualities.
//
// Input: bytes 0 and 1 are the width and height of a preview raster (0 to 255 each), bytes 2 to
// 5 the text length (a 32-bit signed number, low byte first), byte 6 the quality (byte - 28, so
// values outside 1..100 come up too); each further bit, from the lowest, makes one pixel of the
// raster black (row by row; pixels past the input stay white).
//
// Properties:
// - the raster compresses to a valid JPEG of its own size with three components, or, when it is
//   empty, the export's error is raised;
// - the export picture has the size of the text length's step (402, 600, 800 or 1000 a side)
//   and is pure black and white;
// - the file written for it decodes back to a picture of that size with three components and,
//   at the quality the program uses, to the same black and white pixels; writing it never fails,
//   as only an empty picture could explain an error (the scratch file is always writable);
// - nothing else is ever thrown, and nothing ends the process.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/jpeg_decoding.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/jpeg_file.h"
#include "picture/raster.h"

namespace {

constexpr std::size_t kControlBytes = 7;
constexpr int kQualityOffset = 28;
constexpr int kBitsPerByte = 8;

// A black or a white export pixel may come back this far from 0 or 255 after compression at
// quality 100: every quantiser is 1 then, and only rounding and chroma subsampling remain.
constexpr int kQuality100Tolerance = 48;

// The export sizes by text length, written out here rather than taken from the code under test.
int ExpectedSide(int textLength) {
  if (textLength > 1500) return 1000;
  if (textLength > 1000) return 800;
  if (textLength > 800) return 600;
  return 402;
}

picture::TRaster RasterOf(const std::uint8_t* data, std::size_t size, int width, int height) {
  picture::TRaster raster = picture::WhiteRaster(width, height);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t p = 0; p < pixels && p / kBitsPerByte < size; ++p) {
    if ((data[p / kBitsPerByte] >> (p % kBitsPerByte) & 1) == 0) continue;
    std::memset(raster.Rgb.data() + p * picture::kRgbSamples, picture::kBlackSample,
                picture::kRgbSamples);
  }
  return raster;
}

bool IsBlackAndWhite(const picture::TRaster& picture) {
  for (const std::uint8_t sample : picture.Rgb) {
    if (sample != picture::kBlackSample && sample != picture::kWhiteSample) return false;
  }
  return true;
}

void CheckCompressedRaster(const picture::TRaster& raster, int quality) {
  try {
    const std::vector<std::uint8_t> stream = picture::CompressJpeg(raster, quality);
    FUZZ_CHECK(!raster.Empty());
    const fuzz::TDecodedJpeg decoded = fuzz::DecodeJpeg(stream);
    FUZZ_CHECK(decoded.Valid);
    FUZZ_CHECK(decoded.Width == raster.Width && decoded.Height == raster.Height);
    FUZZ_CHECK(decoded.Components == picture::kRgbSamples);
  } catch (const picture::TExportError&) {
    FUZZ_CHECK(raster.Empty());
  }
}

// One file for the whole run, removed when the process ends.
class TScratchFile {
 public:
  TScratchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jpeg_fuzz_XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    FUZZ_CHECK(fd >= 0);
    ::close(fd);
    FPath = pattern;
  }
  ~TScratchFile() { ::unlink(FPath.c_str()); }
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;

  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CheckWrittenFile(const picture::TRaster& picture, int quality) {
  static const TScratchFile file;
  try {
    picture::WriteJpegFile(file.Path(), picture, quality);
  } catch (const picture::TExportError&) {
    // Only an empty picture explains an export error; the scratch file can always be written.
    FUZZ_CHECK(picture.Empty());
    return;
  }
  const fuzz::TDecodedJpeg decoded = fuzz::DecodeJpeg(ReadFile(file.Path()));
  FUZZ_CHECK(decoded.Valid);
  FUZZ_CHECK(decoded.Width == picture.Width && decoded.Height == picture.Height);
  FUZZ_CHECK(decoded.Components == picture::kRgbSamples);
  if (quality < picture::kExportJpegQuality) return;
  for (std::size_t i = 0; i < picture.Rgb.size(); ++i) {
    FUZZ_CHECK(std::abs(int{decoded.Rgb[i]} - int{picture.Rgb[i]}) <= kQuality100Tolerance);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kControlBytes) return 0;
  const int width = data[0];
  const int height = data[1];
  const auto textLength =
      static_cast<std::int32_t>(std::uint32_t{data[2]} | std::uint32_t{data[3]} << 8 |
                                std::uint32_t{data[4]} << 16 | std::uint32_t{data[5]} << 24);
  const int quality = int{data[6]} - kQualityOffset;
  const picture::TRaster raster =
      RasterOf(data + kControlBytes, size - kControlBytes, width, height);

  CheckCompressedRaster(raster, quality);

  const picture::TRaster picture = picture::ExportPicture(raster, textLength);
  const int side = ExpectedSide(textLength);
  FUZZ_CHECK(picture.Width == side && picture.Height == side);
  FUZZ_CHECK(picture.Rgb.size() == picture.RowBytes() * static_cast<std::size_t>(side));
  FUZZ_CHECK(IsBlackAndWhite(picture));
  CheckWrittenFile(picture, quality);
  return 0;
}
