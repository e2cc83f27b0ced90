// A keystroke in a long text, to the finished repaint of the preview: the main window's work on
// every change of its text (counter, three encodings through the symbol object, raster, synchronous
// repaint), on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "batch/batch_hand_over.h"
#include "ui/common/dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

struct TNoDialogs : ui::TDialogs {
  std::optional<QString> SaveFileName(QWidget*, const ui::TFileDialogOptions&) override {
    return std::nullopt;
  }
  std::optional<ui::TSaveChoice> SaveFileAndFilter(QWidget*,
                                                   const ui::TFileDialogOptions&) override {
    return std::nullopt;
  }
  std::optional<QString> OpenFileName(QWidget*, const ui::TFileDialogOptions&) override {
    return std::nullopt;
  }
  std::optional<ui::TSaveChoice> OpenFileAndFilter(QWidget* parent,
                                                   const ui::TFileDialogOptions& options) override {
    const std::optional<QString> path = OpenFileName(parent, options);
    if (!path) return std::nullopt;
    return ui::TSaveChoice{*path, options.Filter.section(QStringLiteral(";;"), 0, 0)};
  }
  std::optional<list::TSpreadsheetOptions> SpreadsheetImport(
      QWidget*, const ui::TSpreadsheetPreviewer&) override {
    return std::nullopt;
  }
  std::optional<QString> ExistingFolder(QWidget*, const QString&) override { return std::nullopt; }
  void ShowMessage(QWidget*, const QString&) override {}
  struct TNoProgress : ui::TProgress {
    bool Step(qint64, qint64) override { return true; }
  };
  std::unique_ptr<ui::TProgress> StartProgress(QWidget*, const QString&) override {
    return std::make_unique<TNoProgress>();
  }
  int Ask(QWidget*, const QString&, const QStringList& buttons) override {
    return static_cast<int>(buttons.size()) - 1;
  }
  void ShowError(QWidget*, const QString&) override {}
};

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
