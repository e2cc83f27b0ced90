// Encoder speed: one symbol of version 1, 10, 20 and 40 (production and reference path), and the
// live preview's load: every prefix of a 2000-character text re-encoded as the user types it.

#include <benchmark/benchmark.h>

#include <string>

#include "qr_reference/encode_to_grid_reference.h"
#include "qr/qr_code_symbol.h"

namespace {

constexpr std::u16string_view kSentence =
    u"Selvar QR Code: ação rápida, preço justo — 12,50 € por unidade. Olá, São Paulo! ";

// A text of mixed Latin, accented and euro characters whose plain UTF-8 fills `bytes` bytes.
std::u16string MixedText(std::size_t bytes) {
  std::u16string text;
  std::size_t used = 0;
  for (std::size_t i = 0;; ++i) {
    const char16_t c = kSentence[i % kSentence.size()];
    const std::size_t width = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    if (used + width > bytes) return text;
    text.push_back(c);
    used += width;
  }
}

// UTF-8 bytes that give each version at level L.
std::size_t BytesForVersion(int version) {
  switch (version) {
    case 1:
      return 17;
    case 10:
      return 250;
    case 20:
      return 850;
    default:
      return 2900;
  }
}

void BM_EncodeToGrid(benchmark::State& state) {
  const std::u16string text = MixedText(BytesForVersion(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(qr::EncodeToGrid(text, qr::qrUTF8BOM));
}
BENCHMARK(BM_EncodeToGrid)->Arg(1)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_EncodeToGridReference(benchmark::State& state) {
  const std::u16string text = MixedText(BytesForVersion(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(qr::EncodeToGridReference(text, qr::qrUTF8BOM));
}
BENCHMARK(BM_EncodeToGridReference)
    ->Arg(1)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond);

// As the preview does on every keystroke: a fresh symbol object, then Data, Encoding and
// QuietZone, each of them a complete encoding.
void BM_TypingTwoThousandCharacters(benchmark::State& state) {
  std::u16string text;
  for (std::size_t i = 0; text.size() < 2000; ++i) text.push_back(kSentence[i % kSentence.size()]);
  for (auto _ : state) {
    for (std::size_t length = 1; length <= text.size(); ++length) {
      qr::TQRCodeSymbol symbol;
      symbol.SetData(text.substr(0, length));
      symbol.SetEncoding(qr::qrUTF8BOM);
      symbol.SetQuietZone(2);
      benchmark::DoNotOptimize(symbol.Rows());
    }
  }
  state.counters["keystrokes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TypingTwoThousandCharacters)->Unit(benchmark::kMillisecond);

}  // namespace
