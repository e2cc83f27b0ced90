#include "ui/main_window/batch_tally.h"

#include <algorithm>
#include <filesystem>

namespace ui {

void TBatchTally::Written(const std::string& path) {
  ++FWrites[path];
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
