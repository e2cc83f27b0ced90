// A keystroke in a long text, to the finished repaint of the preview: the main window's work on
// every change of its text (counter, three encodings through the symbol object, raster, synchronous
// repaint), on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "batch/batch_hand_over.h"
#include "bench/support/quiet_dialogs.h"
#include "ui/common/dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

using TNoDialogs = TQuietDialogs;

// 1999 characters of Portuguese prose: about 2100 bytes of UTF-8, a version 37 symbol.
std::u16string LongMixedText() {
  const std::u16string sentence = u"A ação do código QR é rápida, não? Olá, 123 — fim. ";
  std::u16string text;
  while (text.size() < 1999) text += sentence;
  text.resize(1999);
  return text;
}

void BM_KeystrokeToRepaint(benchmark::State& state) {
  TNoDialogs dialogs;
  batch::TBatchHandOver handOver;
  ui::TForm1 form(dialogs, handOver);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window was not shown");
  auto* memo = form.findChild<ui::TWindowsMemo*>(QStringLiteral("Memo1"));
  memo->SetText(LongMixedText());
  memo->moveCursor(QTextCursor::End);
  bool typeLetter = true;
  for (auto _ : state) {
    // Type a letter, then take it back: the text stays at 1999 or 2000 characters.
    QTest::keyClick(memo, typeLetter ? Qt::Key_A : Qt::Key_Backspace);
    typeLetter = !typeLetter;
  }
  state.counters["textLength"] = form.TextLength();
}
BENCHMARK(BM_KeystrokeToRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
