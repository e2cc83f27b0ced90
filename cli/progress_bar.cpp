/*
 * Redraws one line with a carriage return on each Show, working out the rate as the average since
 * construction. Finish ends that line, so it belongs after the last Show.
 */
#include "cli/progress_bar.h"

#include <string>

namespace cli {
namespace {

constexpr int kBarWidth = 30;

}  // namespace

TProgressBar::TProgressBar(std::FILE* out, std::size_t total)
    : FOut(out), FTotal(total), FStart(std::chrono::steady_clock::now()) {}

void TProgressBar::Show(std::size_t done) {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  // Whole division rounds down: 50 of 200 rows fill 7 of the 30 places. A total of 0 shows a full
  // bar and avoids dividing by zero.
  const std::size_t filled = FTotal == 0 ? kBarWidth : done * kBarWidth / FTotal;
  std::string bar(filled, '#');
  bar.resize(kBarWidth, '-');
  std::fprintf(FOut, "\r[%s] %zu/%zu rows  %.0f rows/s", bar.c_str(), done, FTotal, rate);
  if (rate > 0 && done < FTotal) {
    const auto left = static_cast<long>(static_cast<double>(FTotal - done) / rate + 0.5);
    std::fprintf(FOut, "  %ld:%02ld left ", left / 60, left % 60);
  } else {
    std::fputs("           ", FOut);
  }
  std::fflush(FOut);
}

void TProgressBar::Finish() {
  std::fputc('\n', FOut);
  std::fflush(FOut);
}

}  // namespace cli
