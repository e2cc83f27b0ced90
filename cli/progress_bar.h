#pragma once
// A one-line progress bar for a terminal: rows done, rate and time left, redrawn in place.

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace cli {

class TProgressBar {
 public:
  TProgressBar(std::FILE* out, std::size_t total);
  void Show(std::size_t done);
  // Ends the bar's line.
  void Finish();

 private:
  std::FILE* FOut;
  std::size_t FTotal;
  std::chrono::steady_clock::time_point FStart;
};

}  // namespace cli
