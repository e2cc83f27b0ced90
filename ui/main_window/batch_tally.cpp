/*
 * Keeps writes and checks in maps keyed by the path string, which is what makes a file shared by
 * several rows count once; the summary's figures are worked out from them on each call.
 */
#include "ui/main_window/batch_tally.h"

#include <algorithm>
#include <filesystem>

namespace ui {

void TBatchTally::Written(const std::string& path) {
  ++FWrites[path];
}

void TBatchTally::Checked(const std::string& path, int row, bool readBack) {
  // Replaces an earlier row's check of the same path: after rows 2 and 5, row 5 alone can be
  // listed.
  FChecks[path] = {row, readBack};
}

int TBatchTally::ReadBack() const {
  return static_cast<int>(std::count_if(FChecks.begin(), FChecks.end(),
                                        [](const auto& check) { return check.second.ReadBack; }));
}

std::vector<int> TBatchTally::NotReadBackRows() const {
  std::vector<int> rows;
  for (const auto& [path, check] : FChecks) {
    if (!check.ReadBack) rows.push_back(check.Row);
  }
  // The map runs in path order, which need not be row order.
  std::sort(rows.begin(), rows.end());
  return rows;
}

int TBatchTally::RepeatedNames() const {
  return static_cast<int>(std::count_if(FWrites.begin(), FWrites.end(),
                                        [](const auto& write) { return write.second > 1; }));
}

std::string TBatchTally::CommonFolder() const {
  if (FWrites.empty()) return {};
  const std::filesystem::path folder = std::filesystem::path(FWrites.begin()->first).parent_path();
  for (const auto& [path, rows] : FWrites) {
    if (std::filesystem::path(path).parent_path() != folder) return {};
  }
  return folder.string();
}

}  // namespace ui
