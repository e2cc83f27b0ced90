// The PNG of a version-40 symbol at 4 pixels a module against the JPEG that "Gravar" exports for
// the same text, each from the text to the file's bytes in memory; the bytes of each are reported
// as the counter "bytes".

#include <benchmark/benchmark.h>

#include <string>

#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/preview_raster.h"
#include "picture/symbol_picture.h"

namespace {

// 2953 printable ASCII characters fill version 40 at level L: a 1000-pixel export picture.
constexpr int kVersion40Bytes = 2953;
constexpr int kPrintableCharacters = 94;
const std::u16string kVersion40Text = [] {
  std::u16string text;
  for (int i = 0; i < kVersion40Bytes; ++i)
    text += static_cast<char16_t>(u'!' + i % kPrintableCharacters);
  return text;
}();

constexpr int kModulePixels = 4;

void BM_Version40Png(benchmark::State& state) {
  picture::TPictureOptions options;
  options.Format = picture::TPictureFormat::kPng;
  options.ModulePixels = kModulePixels;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string png =
        picture::PictureBytes(picture::SymbolRaster(kVersion40Text, options.QuietZone), options);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The PNG writing alone, from the symbol's modules: what the compression settings change.
void BM_Version40PngOfModules(benchmark::State& state) {
  picture::TPictureOptions options;
  options.Format = picture::TPictureFormat::kPng;
  options.ModulePixels = kModulePixels;
  const picture::TRaster modules = picture::SymbolRaster(kVersion40Text, options.QuietZone);
  for (auto _ : state) benchmark::DoNotOptimize(picture::PictureBytes(modules, options).data());
}

void BM_Version40ExportJpeg(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const picture::TRaster preview = picture::PreviewRaster(kVersion40Text);
    const std::vector<std::uint8_t> jpeg = picture::CompressJpeg(
        picture::ExportPicture(preview, static_cast<int>(kVersion40Text.size())),
        picture::kExportJpegQuality);
    bytes = jpeg.size();
    benchmark::DoNotOptimize(jpeg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_Version40Png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Version40PngOfModules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Version40ExportJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
