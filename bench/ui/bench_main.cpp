// Window benchmarks need an application object; they run headless, on private folders.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "tests/support/headless_session.h"

int main(int argc, char** argv) {
  const test_support::THeadlessSession session;
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
