// Reading a million rows from a file: the list format against the same rows as a spreadsheet's
// CSV (quoted where needed, or every field quoted; with a header), through the readers the command
// line uses.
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

enum class TQuoting { kNone, kWhereNeeded, kEveryField };

std::string Quoted(const std::string& text) {
  std::string quoted(1, '"');
  for (char c : text) quoted.append(c == '"' ? 2 : 1, c);  // a quote doubled
  quoted.push_back('"');
  return quoted;
}

std::filesystem::path Written(const char* name, TQuoting quoting) {
  const bool csv = quoting != TQuoting::kNone;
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
    if (quoting == TQuoting::kEveryField) {
      out << Quoted(name) << ',' << Quoted(text) << '\n';
      continue;
    }
    if (text.find_first_of(",\"") != std::string::npos) text = Quoted(text);
    out << name << ',' << text << '\n';
  }
  return path;
}

void BM_ListFormat(benchmark::State& state) {
  const std::filesystem::path path = Written("selvar_bench_rows.txt", TQuoting::kNone);
  for (auto _ : state) {
    std::size_t rows = 0;
    list::ReadImportRows(path, u';', [&](std::u16string_view, std::u16string_view) { ++rows; });
    if (rows != kRows) state.SkipWithError("rows lost");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListFormat)->Unit(benchmark::kMillisecond);

void ReadCsv(benchmark::State& state, const std::filesystem::path& path) {
  for (auto _ : state) {
    std::size_t rows = 0;
    list::ReadSpreadsheetRows(path, {}, [&](std::u16string_view, std::u16string_view) { ++rows; });
    if (rows != kRows) state.SkipWithError("rows lost");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Quoted where a field needs it, as Excel, Google Sheets and our own export write.
void BM_Csv(benchmark::State& state) {
  ReadCsv(state, Written("selvar_bench_rows.csv", TQuoting::kWhereNeeded));
}
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond);

// Every field quoted, as LibreOffice writes with "Quote all text cells": each record goes through
// libcsv.
void BM_CsvEveryFieldQuoted(benchmark::State& state) {
  ReadCsv(state, Written("selvar_bench_rows_quoted.csv", TQuoting::kEveryField));
}
BENCHMARK(BM_CsvEveryFieldQuoted)->Unit(benchmark::kMillisecond);

}  // namespace
