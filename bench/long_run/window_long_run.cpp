// A window batch run of many rows, measured: time, heap in use and resident memory before, every
// 1000 rows, after each run and once the events posted during it are handled, and whether the
// window answers a key right after.
//
//   window_long_run OUTPUT_FOLDER [ROWS (9999)] [RUNS (2)]
//
// The rows are what "Fechar" hands over: names r00001..., texts of every export size step (short,
// about 300, 900 and 1600 characters), each text different from the one before it.

#include <malloc.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "batch/batch_hand_over.h"
#include "bench/support/quiet_dialogs.h"
#include "tests/support/headless_session.h"
#include "ui/common/dialogs.h"
#include "ui/common/radio_group.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

constexpr int kSampleEvery = 1000;

struct TLongRunDialogs : TQuietDialogs {
  int Messages = 0, Errors = 0;

  void ShowMessage(QWidget*, const QString& text) override {
    ++Messages;
    std::printf("message: %s\n", text.toUtf8().constData());
  }
  int Ask(QWidget* parent, const QString& text, const QStringList& buttons) override {
    std::printf("question: %s\n", text.toUtf8().constData());
    return TQuietDialogs::Ask(parent, text, buttons);
  }
  void ShowError(QWidget*, const QString& text) override {
    ++Errors;
    std::printf("error box: %s\n", text.toUtf8().constData());
  }
};

// The kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
long StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

void PrintMemory(const char* when) {
  const struct mallinfo2 heap = ::mallinfo2();
  std::printf("%-22s heap in use %8.1f MiB   resident %8.1f MiB   resident peak %8.1f MiB\n", when,
              static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20),
              StatusKilobytes("VmRSS:") / 1024.0, StatusKilobytes("VmHWM:") / 1024.0);
  std::fflush(stdout);
}

std::u16string RowText(int row) {
  static constexpr int kLengths[] = {12, 300, 900, 1600};
  const std::u16string number = QString::number(row).toStdU16String();
  std::u16string text = u"Linha " + number + u": ";
  const std::u16string filler = u"Ação rápida do código QR, número " + number + u". ";
  while (text.size() < static_cast<std::size_t>(kLengths[row % 4])) text += filler;
  text.resize(kLengths[row % 4]);
  return text;
}

void HandOver(batch::TBatchHandOver& handOver, int rows) {
  for (int i = 0; i < batch::kBatchCapacity; ++i) {
    handOver.BatchFileNames[i] =
        i < rows ? QString::asprintf("r%05d", i + 1).toStdU16String() : u"";
    handOver.BatchTexts[i] = i < rows ? RowText(i + 1) : u"";
  }
}

template <typename T>
T* Widget(const QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

int main(int argc, char** argv) {
  const test_support::THeadlessSession session;
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_long_run OUTPUT_FOLDER [ROWS] [RUNS]\n");
    return 2;
  }
  const int rows = argc > 2 ? std::atoi(argv[2]) : batch::kBatchCapacity - 1;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 2;

  TLongRunDialogs dialogs;
  dialogs.Folder = QString::fromLocal8Bit(argv[1]);
  const auto handOver = std::make_unique<batch::TBatchHandOver>();
  ui::TForm1 form(dialogs, *handOver);
  form.show();
  auto* memo = Widget<ui::TWindowsMemo>(form, "Memo1");
  auto* counter = Widget<QLabel>(form, "sTC");
  auto* gerar = Widget<QPushButton>(form, "bGerar");
  Widget<ui::TRadioGroup>(form, "rbSel")->Item(1)->click();  // "Vários códigos"
  Widget<QPushButton>(form, "bPasta")->click();
  HandOver(*handOver, rows);
  gerar->setEnabled(true);

  int changes = 0;
  QObject::connect(memo, &ui::TWindowsMemo::Changed, &form, [&] {
    if (++changes % kSampleEvery == 0) {
      PrintMemory(QString::asprintf("  row %d", changes).toUtf8().constData());
    }
  });

  // The window as a user first sees it: shown and painted, with whatever that first caches.
  QCoreApplication::processEvents();
  PrintMemory("before run 1");
  for (int run = 1; run <= runs; ++run) {
    changes = 0;
    const auto start = std::chrono::steady_clock::now();
    gerar->click();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("run %d: %d rows in %.1f s (%.2f ms a row), %d error boxes\n", run, rows,
                took.count(), 1000 * took.count() / rows, dialogs.Errors);
    PrintMemory(QString::asprintf("after run %d", run).toUtf8().constData());
    // A run keeps the event loop waiting: what the widgets posted meanwhile (about 180 bytes a
    // row, queued by the text box's scroll bar) is handled and freed only now.
    QCoreApplication::processEvents();
    PrintMemory("  events handled");
  }

  // The window answers right after: a key typed into the text box moves the counter.
  const QString counterBefore = counter->text();
  memo->moveCursor(QTextCursor::End);
  const auto keyStart = std::chrono::steady_clock::now();
  QTest::keyClick(memo, Qt::Key_X);
  const std::chrono::duration<double, std::milli> keyTook =
      std::chrono::steady_clock::now() - keyStart;
  std::printf("key after the runs: counter \"%s\" -> \"%s\" in %.1f ms\n",
              counterBefore.toUtf8().constData(), counter->text().toUtf8().constData(),
              keyTook.count());
  return counter->text() != counterBefore && dialogs.Errors == 0 ? 0 : 1;
}
