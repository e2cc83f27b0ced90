// One export as "Gravar" makes it (preview raster -> export picture -> JPEG bytes in memory)
// against libjpeg alone compressing the same picture with the same settings: the gap is what our
// own code costs on top of the compression.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/picture/libjpeg_alone.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/preview_raster.h"

namespace {

// A typical short text (402-pixel picture) and a long one (more than 1500 code units: 1000 pixels).
const std::u16string kShortText = u"https://www.selvar.pt/clientes?id=0042&nome=João Conceição";
const std::u16string kLongText = std::u16string(1600, u'x');

const std::u16string& TextOf(const benchmark::State& state) {
  return state.range(0) == 0 ? kShortText : kLongText;
}

void BM_Export(benchmark::State& state) {
  const std::u16string& text = TextOf(state);
  for (auto _ : state) {
    const picture::TRaster preview = picture::PreviewRaster(text);
    const picture::TRaster picture = picture::ExportPicture(preview, static_cast<int>(text.size()));
    const std::vector<std::uint8_t> jpeg =
        picture::CompressJpeg(picture, picture::kExportJpegQuality);
    benchmark::DoNotOptimize(jpeg.data());
  }
}

// The library on its own, used as its documentation shows, on the picture the export makes.
void BM_LibjpegAlone(benchmark::State& state) {
  const std::u16string& text = TextOf(state);
  const picture::TRaster picture =
      picture::ExportPicture(picture::PreviewRaster(text), static_cast<int>(text.size()));
  for (auto _ : state) benchmark::DoNotOptimize(bench::CompressWithLibjpegAlone(picture));
}

// The three steps of BM_Export on their own, to show where its time goes.
void BM_PreviewRaster(benchmark::State& state) {
  const std::u16string& text = TextOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(picture::PreviewRaster(text).Rgb.data());
}

void BM_ExportPicture(benchmark::State& state) {
  const std::u16string& text = TextOf(state);
  const picture::TRaster preview = picture::PreviewRaster(text);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        picture::ExportPicture(preview, static_cast<int>(text.size())).Rgb.data());
  }
}

void BM_CompressJpeg(benchmark::State& state) {
  const std::u16string& text = TextOf(state);
  const picture::TRaster picture =
      picture::ExportPicture(picture::PreviewRaster(text), static_cast<int>(text.size()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(picture::CompressJpeg(picture, picture::kExportJpegQuality).data());
  }
}

// Argument 0: the 402-pixel picture; 1: the 1000-pixel picture.
BENCHMARK(BM_Export)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
