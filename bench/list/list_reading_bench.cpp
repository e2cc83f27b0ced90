// Reading a million rows from a file: the list format against the same rows as a spreadsheet's
// CSV (quoted where LibreOffice quotes, with a header), through the readers the command line uses.
//   build/release/bench/list/list_bench
// Run one alone under /usr/bin/time -f %M to compare their peak memory:
//   /usr/bin/time -f %M build/release/bench/list/list_bench --benchmark_filter=Csv

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "list/list_file_reader.h"
#include "list/spreadsheet_reader.h"

namespace {

constexpr int kRows = 1000000;

// Row i's name and text: about 40 bytes of text, every tenth with a comma, every hundredth with
// quotes, a few accented letters.
std::string Text(int i) {
  std::string text = "https://selvar.example/produto/";
  text.append(std::to_string(i)).append(" ação");
  if (i % 10 == 0) text.append(", lote ").append(std::to_string(i % 97));
  if (i % 100 == 0) text.append(" \"especial\"");
  return text;
}

std::filesystem::path Written(const char* name, bool csv) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  if (csv) out << "ficheiro,texto\n";
  for (int i = 1; i <= kRows; ++i) {
    const std::string name = 'r' + std::to_string(i);
    std::string text = Text(i);
    if (!csv) {
      out << name << ';' << text << "\r\n";
      continue;
    }
    if (text.find_first_of(",\"") != std::string::npos) {
      std::string quoted(1, '"');
      for (char c : text) quoted.append(c == '"' ? 2 : 1, c);  // a quote doubled
      quoted.push_back('"');
      text = std::move(quoted);
    }
    out << name << ',' << text << '\n';
  }
  return path;
}

void BM_ListFormat(benchmark::State& state) {
  const std::filesystem::path path = Written("selvar_bench_rows.txt", false);
  for (auto _ : state) {
    std::size_t rows = 0;
    list::ReadImportRows(path, u';', [&](std::u16string_view, std::u16string_view) { ++rows; });
    if (rows != kRows) state.SkipWithError("rows lost");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListFormat)->Unit(benchmark::kMillisecond);

void BM_Csv(benchmark::State& state) {
  const std::filesystem::path path = Written("selvar_bench_rows.csv", true);
  for (auto _ : state) {
    std::size_t rows = 0;
    list::ReadSpreadsheetRows(path, {}, [&](std::u16string_view, std::u16string_view) { ++rows; });
    if (rows != kRows) state.SkipWithError("rows lost");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond);

}  // namespace
