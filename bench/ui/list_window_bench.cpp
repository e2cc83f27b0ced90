// The list window with a full grid: creation with a saved list of 9999 rows, an import of a
// 9999-line file, and fitting the row heights after an edit.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "batch/batch_hand_over.h"
#include "bench/support/quiet_dialogs.h"
#include "list/list_paths.h"
#include "list/list_rows.h"
#include "ui/common/dialogs.h"
#include "ui/list_window/list_rows_model.h"
#include "ui/list_window/list_window.h"

namespace {

constexpr int kRows = list::TListRows::LastRow;
constexpr int kEveryTallRow = 10;  // one row in ten holds a line break
constexpr char kLineBreakMark = '\v';

// A list file of kRows lines with ";", one in ten texts holding a line break.
std::string FullList() {
  std::string bytes;
  for (int i = 1; i <= kRows; ++i) {
    bytes += "ficheiro" + std::to_string(i) + ";texto para o codigo numero " + std::to_string(i);
    if (i % kEveryTallRow == 0) bytes += std::string(1, kLineBreakMark) + "segunda linha";
    bytes += "\r\n";
  }
  return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Answers every open dialog with one file and swallows the messages.
struct TAnsweringDialogs : TQuietDialogs {
  void ShowError(QWidget*, const QString& text) override {
    throw std::runtime_error(text.toStdString());
  }
};

void BM_CreateWithFullSavedList(benchmark::State& state) {
  WriteFile(list::ListFilePath(), FullList());
  TAnsweringDialogs dialogs;
  const auto handOver = std::make_unique<batch::TBatchHandOver>();
  for (auto _ : state) {
    auto window = std::make_unique<ui::TfrmLista>(dialogs, *handOver);
    benchmark::DoNotOptimize(window.get());
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(list::ListFilePath());
}
BENCHMARK(BM_CreateWithFullSavedList)->Unit(benchmark::kMillisecond);

void BM_Import9999Lines(benchmark::State& state) {
  QTemporaryDir folder;
  TAnsweringDialogs dialogs;
  const auto handOver = std::make_unique<batch::TBatchHandOver>();
  dialogs.File = folder.filePath(QStringLiteral("lista.txt"));
  WriteFile(dialogs.File.toStdString(), FullList());
  ui::TfrmLista window(dialogs, *handOver);
  window.show();
  for (auto _ : state) window.btImportClick();
}
BENCHMARK(BM_Import9999Lines)->Unit(benchmark::kMillisecond);

void BM_RowHeightsAfterEdit(benchmark::State& state) {
  WriteFile(list::ListFilePath(), FullList());
  TAnsweringDialogs dialogs;
  const auto handOver = std::make_unique<batch::TBatchHandOver>();
  ui::TfrmLista window(dialogs, *handOver);
  std::filesystem::remove(list::ListFilePath());
  window.show();
  ui::TListRowsModel& model = window.Model();
  const QModelIndex cell = model.CellIndex(list::TListRows::kTextColumn, 5000);
  bool twoLines = false;
  for (auto _ : state) {
    twoLines = !twoLines;
    model.setData(cell, twoLines ? QStringLiteral("um\r\ndois") : QStringLiteral("um"),
                  Qt::EditRole);
    window.SG1EditingDone();
  }
}
BENCHMARK(BM_RowHeightsAfterEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
