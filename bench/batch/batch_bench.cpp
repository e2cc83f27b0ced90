// A batch of 2000 rows of mixed lengths written to files one after the other, as `selvarqr batch
// --jobs 1` writes them (flushed to the disk once at the end, as the run does), against libjpeg
// alone compressing the same 2000 pictures in memory.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "batch/batch_row.h"
#include "bench/picture/libjpeg_alone.h"
#include "files/run_sync.h"
#include "picture/export_picture.h"
#include "picture/preview_raster.h"
#include "text/ansi_code_page.h"

namespace {

constexpr int kRows = 2000;

struct TRow {
  std::u16string FileName, Text;
};

// Texts of 1 to 2000 characters, letters, digits and accents, so every export size appears.
const std::vector<TRow>& MixedRows() {
  static const std::vector<TRow> rows = [] {
    constexpr std::u16string_view kAlphabet = u"abcdefghijklmnopqrstuvwxyz0123456789 ãçéõú-/:";
    std::mt19937 random(20261215);
    std::vector<TRow> made;
    for (int i = 0; i < kRows; ++i) {
      const std::size_t length = 1 + random() % 2000;
      std::u16string text(length, u' ');
      for (char16_t& c : text) c = kAlphabet[random() % kAlphabet.size()];
      made.push_back({u"linha" + std::u16string(1, u'a' + i % 26) +
                          std::u16string(1, u'0' + i % 10) + std::u16string(1, u'a' + i / 260 % 26),
                      text});
    }
    return made;
  }();
  return rows;
}

// Each round writes the 2000 rows to their files as `selvarqr batch --jobs 1` writes them, then has
// libjpeg alone compress the same pictures in memory, each picture made with the clock stopped
// (the symbol's making is timed apart).
// Alternating whole rounds keeps the machine's ups and downs out of the ratio while each side runs
// as it would on its own.
void BM_BatchRowsAgainstLibjpegAlone(benchmark::State& state) {
  using TClock = std::chrono::steady_clock;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "selvar-batch-bench";
  TClock::duration ours{}, libjpegAlone{}, syncTime{}, symbolTime{};
  for (auto _ : state) {
    // An empty folder each time, as a new batch is usually written.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const TClock::time_point start = TClock::now();
    for (const TRow& row : MixedRows())
      batch::WriteBatchRow(folder.string(), row.FileName, row.Text);
    // The run's one flush to the disk belongs to its cost.
    const TClock::time_point syncStart = TClock::now();
    files::TRunSync sync;
    sync.Add(folder);
    sync.Finish();
    ours += TClock::now() - start;
    syncTime += TClock::now() - syncStart;

    for (const TRow& row : MixedRows()) {
      const std::u16string passed = text::AnsiRoundTrip(row.Text);
      // The symbol itself, which libjpeg alone does not make, timed on its own.
      const TClock::time_point symbolStart = TClock::now();
      const picture::TRaster preview = picture::PreviewRaster(passed);
      symbolTime += TClock::now() - symbolStart;
      const picture::TRaster picture =
          picture::ExportPicture(preview, static_cast<int>(passed.size()));
      const TClock::time_point libjpegStart = TClock::now();
      benchmark::DoNotOptimize(bench::CompressWithLibjpegAlone(picture));
      libjpegAlone += TClock::now() - libjpegStart;
    }
  }
  std::filesystem::remove_all(folder);
  const double rows = static_cast<double>(state.iterations()) * kRows;
  const auto msPerRow = [rows](TClock::duration total) {
    return std::chrono::duration<double, std::milli>(total).count() / rows;
  };
  state.counters["ours_ms_per_row"] = msPerRow(ours);
  state.counters["libjpeg_alone_ms_per_row"] = msPerRow(libjpegAlone);
  // Where the difference goes: the run's one flush, and making the symbol.
  state.counters["sync_ms_per_row"] = msPerRow(syncTime);
  state.counters["symbol_ms_per_row"] = msPerRow(symbolTime);
  state.counters["ratio"] = msPerRow(ours) / msPerRow(libjpegAlone);
}
BENCHMARK(BM_BatchRowsAgainstLibjpegAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
