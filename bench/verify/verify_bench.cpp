// What reading every file back costs. A batch of mixed rows at the default sizes written by the
// parallel runner at two jobs, with and without --verify, in each format; and one file's read-back
// taken apart: decoding (or drawing) it, and zbar's scan.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "batch/batch_rows.h"
#include "batch/parallel_batch.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/preview_raster.h"
#include "picture/symbol_picture.h"
#include "text/utf8.h"
#include "verify/picture_decoding.h"
#include "verify/qr_scan.h"
#include "verify/read_back.h"

namespace {

// The per-row times divide by this too, so it must stay the number of texts MixedTexts makes.
constexpr int kRows = 200;
constexpr int kJobs = 2;

// Texts of 1 to 2000 characters, letters, digits and accents, so every export size appears.
const std::vector<std::u16string>& MixedTexts() {
  static const std::vector<std::u16string> texts = [] {
    // An accent is one char16_t here but two bytes in UTF-8, so a file's Payload can be longer in
    // bytes than its text is in characters.
    constexpr std::u16string_view kAlphabet = u"abcdefghijklmnopqrstuvwxyz0123456789 ãçéõú-/:";
    // A fixed seed, and remainders rather than a standard distribution, whose results may differ
    // between libraries, give the same texts on every run, so timings can be compared.
    std::mt19937 random(20261216);
    std::vector<std::u16string> made;
    for (int i = 0; i < kRows; ++i) {
      // The remainder runs from 0 to 1999, so the 1 added keeps a text from being empty and makes
      // 2000 the longest.
      std::u16string text(1 + random() % 2000, u' ');
      for (char16_t& c : text) c = kAlphabet[random() % kAlphabet.size()];
      made.push_back(text);
    }
    return made;
  }();
  return texts;
}

const batch::TBatchRows& MixedRows() {
  // Built at the first call and held through a reference to a heap object that is not deleted, so
  // no destructor runs for it at exit.
  static const batch::TBatchRows& rows = *[] {
    auto* made = new batch::TBatchRows;
    for (std::size_t i = 0; i < MixedTexts().size(); ++i) {
      const std::u16string& text = MixedTexts()[i];
      // Names run from linha0 to linha199, no two alike. The digits are plain ASCII, so the empty
      // fallback only unwraps the optional.
      made->Add(u"linha" + text::DecodeUtf8(std::to_string(i)).value_or(u""), text, text.size());
    }
    return made;
  }();
  return rows;
}

batch::TBatchFormat FormatOf(picture::TPictureFormat format) {
  batch::TBatchFormat batchFormat;
  // JPEG is asked for by leaving Picture as it was constructed; the other formats set it, with
  // default options apart from the format.
  if (format != picture::TPictureFormat::kJpeg) {
    batchFormat.Picture = picture::TPictureOptions{format};
  }
  return batchFormat;
}

// Whole rounds alternate, unverified then verified, so the machine's ups and downs fall on both.
void BM_BatchVerifiedAgainstUnverified(benchmark::State& state) {
  using TClock = std::chrono::steady_clock;
  const auto format = static_cast<picture::TPictureFormat>(state.range(0));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "selvar-verify-bench";
  // Summed by hand around the batch call alone. The benchmark's own time covers both rounds and
  // the clearing of the folder, so it cannot tell the two apart.
  TClock::duration plain{}, verified{};
  for (auto _ : state) {
    for (const bool verify : {false, true}) {
      // Each round starts from an empty folder, so the verified one does not meet the files the
      // unverified one has just written.
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      batch::TBatchSettings settings;
      settings.Folder = folder.string();
      settings.Jobs = kJobs;
      settings.Format = FormatOf(format);
      settings.Verify = verify;
      const TClock::time_point start = TClock::now();
      const batch::TBatchOutcome outcome =
          batch::RunParallelBatch(MixedRows(), settings, [](std::size_t, std::size_t) {});
      (verify ? verified : plain) += TClock::now() - start;
      if (!outcome.Failures.empty() || !outcome.NotReadBack.empty()) {
        state.SkipWithError("a row failed");
      }
    }
  }
  std::filesystem::remove_all(folder);
  // Each iteration writes every row once per setting, so two iterations make 2 * 200 = 400 rows
  // behind each total.
  const double rows = static_cast<double>(state.iterations()) * kRows;
  const auto msPerRow = [rows](TClock::duration total) {
    return std::chrono::duration<double, std::milli>(total).count() / rows;
  };
  state.counters["unverified_ms_per_row"] = msPerRow(plain);
  state.counters["verified_ms_per_row"] = msPerRow(verified);
  state.counters["ratio"] = msPerRow(verified) / msPerRow(plain);
}
// Wall time is asked for because work the jobs do outside the calling thread would not show in
// that thread's CPU time. Two iterations of two rounds make four batches a format.
BENCHMARK(BM_BatchVerifiedAgainstUnverified)
    ->ArgName("format")
    ->Arg(static_cast<int>(picture::TPictureFormat::kJpeg))
    ->Arg(static_cast<int>(picture::TPictureFormat::kPng))
    ->Arg(static_cast<int>(picture::TPictureFormat::kSvg))
    ->Arg(static_cast<int>(picture::TPictureFormat::kPdf))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

// The files of the mixed texts in format, as the batch writes them, with what their read-back
// needs.
struct TWrittenFile {
  std::string Bytes, Payload;
  // The width in modules of the raster the file was made from; Decoded needs it to choose a size
  // for the formats without pixels.
  int PictureModules;
};

// Each format's files are made once and kept, so the benchmarks below share them and only the
// first to ask pays. The enum's value is the index, so it must stay below 4.
const std::vector<TWrittenFile>& FilesOf(picture::TPictureFormat format) {
  static std::vector<TWrittenFile> made[4];
  std::vector<TWrittenFile>& files = made[static_cast<int>(format)];
  if (!files.empty()) return files;
  for (const std::u16string& text : MixedTexts()) {
    // JPEG takes its own path, through the preview and an export picture that depends on the
    // text's length; the other formats are written straight from the symbol's modules.
    if (format == picture::TPictureFormat::kJpeg) {
      const picture::TRaster preview = picture::PreviewRaster(text);
      const std::vector<std::uint8_t> jpeg =
          picture::CompressJpeg(picture::ExportPicture(preview, static_cast<int>(text.size())),
                                picture::kExportJpegQuality);
      files.push_back(
          {std::string(jpeg.begin(), jpeg.end()), text::EncodeUtf8(text), preview.Width});
    } else {
      const picture::TPictureOptions options{format};
      const picture::TRaster modules = picture::SymbolRaster(text, options.QuietZone);
      files.push_back(
          {picture::PictureBytes(modules, options), text::EncodeUtf8(text), modules.Width});
    }
  }
  return files;
}

verify::TGreyPicture Decoded(const TWrittenFile& file, picture::TPictureFormat format) {
  // Used for SVG and PDF alone, which have no pixels of their own: the side grows with the module
  // count, so a large symbol is drawn with as many pixels a module as a small one.
  const int side = file.PictureModules * verify::kMinPixelsPerModule;
  switch (format) {
    case picture::TPictureFormat::kPng:
      return verify::DecodePng(file.Bytes);
    case picture::TPictureFormat::kSvg:
      return verify::RenderSvg(file.Bytes, side);
    case picture::TPictureFormat::kPdf:
      return verify::RenderPdf(file.Bytes, side);
    case picture::TPictureFormat::kJpeg:
      break;
  }
  return verify::DecodeJpeg(file.Bytes);
}

// Where one file's read-back goes: decoding or drawing it into grey...
void BM_DecodeFile(benchmark::State& state) {
  const auto format = static_cast<picture::TPictureFormat>(state.range(0));
  // Fetched before the loop, so making the files is not timed.
  const std::vector<TWrittenFile>& files = FilesOf(format);
  std::size_t i = 0;
  // One file an iteration, going round the list, so the mean covers the mixed sizes; a run of
  // fewer than 200 iterations sees only the first files.
  for (auto _ : state) benchmark::DoNotOptimize(Decoded(files[i++ % files.size()], format));
}
// ...zbar's scan of that grey picture...
void BM_ScanPicture(benchmark::State& state) {
  const auto format = static_cast<picture::TPictureFormat>(state.range(0));
  std::vector<verify::TGreyPicture> pictures;
  // All pictures are decoded beforehand and held in memory together, which leaves the scan alone
  // inside the timed loop.
  for (const TWrittenFile& file : FilesOf(format)) pictures.push_back(Decoded(file, format));
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(verify::ScanQrCode(pictures[i++ % pictures.size()]));
}
// ...and the whole read-back, second look included when the first finds nothing.
void BM_ReadBackBytes(benchmark::State& state) {
  const auto format = static_cast<picture::TPictureFormat>(state.range(0));
  const std::vector<TWrittenFile>& files = FilesOf(format);
  std::size_t i = 0, failed = 0;
  for (auto _ : state) {
    const TWrittenFile& file = files[i++ % files.size()];
    // Adds 1 for each failed read-back, not for each distinct file: one bad file met twice in 400
    // iterations counts 2.
    failed +=
        !verify::ReadBackBytes(file.Bytes, format, {file.Payload, file.PictureModules}).ReadBack;
  }
  state.counters["not_read_back"] = static_cast<double>(failed);
}
// The range 0 to 3 is cast straight to the picture format and matches the four slots in FilesOf; a
// new format needs both widened.
BENCHMARK(BM_DecodeFile)->DenseRange(0, 3)->ArgName("format")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanPicture)->DenseRange(0, 3)->ArgName("format")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBackBytes)->DenseRange(0, 3)->ArgName("format")->Unit(benchmark::kMillisecond);

}  // namespace
