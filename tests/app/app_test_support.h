/*
 * Lets tests judge a raster by its samples and compare files byte by byte. Tests write into a
 * TScratchFolder, build paths in it with its / operator and read the results back with ReadBytes.
 */
#pragma once
// Small helpers shared by the app tests: pixel checks, a scratch folder, files and processes.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/raster.h"

namespace app_test {

// Points at the first of the pixel's three samples; x and y are not checked against the raster.
inline const std::uint8_t* Pixel(const app::TRaster& raster, int x, int y) {
  return raster.Row(y) + static_cast<std::size_t>(x) * app::kRgbSamples;
}

inline bool IsBlack(const app::TRaster& raster, int x, int y) {
  const std::uint8_t* p = Pixel(raster, x, y);
  return p[0] == app::kBlackSample && p[1] == app::kBlackSample && p[2] == app::kBlackSample;
}

inline bool IsWhite(const app::TRaster& raster, int x, int y) {
  const std::uint8_t* p = Pixel(raster, x, y);
  return p[0] == app::kWhiteSample && p[1] == app::kWhiteSample && p[2] == app::kWhiteSample;
}

inline bool AllWhite(const app::TRaster& raster) {
  for (const std::uint8_t sample : raster.Rgb) {
    if (sample != app::kWhiteSample) return false;
  }
  return true;
}

// A pixel of mixed or grey samples is neither black nor white and fails the check.
inline bool OnlyBlackAndWhite(const app::TRaster& raster) {
  for (int y = 0; y < raster.Height; ++y) {
    for (int x = 0; x < raster.Width; ++x) {
      if (!IsBlack(raster, x, y) && !IsWhite(raster, x, y)) return false;
    }
  }
  return true;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "selvar-app-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, hence the writable string.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    FPath = pattern;
  }
  // A copy would remove the same folder a second time, or while the other still uses it.
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  ~TScratchFolder() {
    std::error_code ignored;
    // The form with an error code does not throw for a file it cannot remove, as a destructor must
    // not.
    std::filesystem::remove_all(FPath, ignored);
  }

  std::string operator/(const std::string& name) const { return (FPath / name).string(); }
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  // A file that cannot be opened reads as no bytes, just like an empty one.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace app_test
