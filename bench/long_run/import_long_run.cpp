// The import of a list file of several hundred megabytes, measured: time and peak resident memory.
// Only the rows that fit the grid are kept; the others are counted.
//
//   import_long_run FILE [MEGABYTES (512)]    (FILE is written first, then imported)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "list/list_file_operations.h"
#include "list/list_rows.h"
#include "list/separators.h"

namespace {

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: import_long_run FILE [MEGABYTES]\n");
    return 2;
  }
  const std::size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 512;
  {
    std::string block;
    for (int i = 1; i <= 1000; ++i) {
      block += "ficheiro" + std::to_string(i) + ";Texto da linha " + std::to_string(i) +
               ", com acentuação: ação\r\n";
    }
    std::ofstream out(argv[1], std::ios::binary);
    for (std::size_t written = 0; written < megabytes << 20; written += block.size()) out << block;
  }
  std::printf("peak resident before the import: %.1f MiB\n", PeakResidentKilobytes() / 1024.0);
  list::TListRows rows;
  const auto start = std::chrono::steady_clock::now();
  const list::TImportResult result =
      list::ImportListFile(rows, argv[1], list::kSemicolon, list::imClear);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf(
      "import of %zu MiB: %zu rows imported, %zu counted past the grid, %.1f s, "
      "peak resident %.1f MiB\n",
      megabytes, result.Imported, result.NotFit, took.count(), PeakResidentKilobytes() / 1024.0);
  return 0;
}
