#pragma once
// Helpers of the list tests: a temporary folder, files of given bytes, readable rows.

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

#include "list/list_row.h"
#include "tests/support/file_bytes.h"

namespace list {

inline void PrintTo(const TListRow& row, std::ostream* os) {
  *os << "{" << ::testing::PrintToString(row.FileName) << ", " << ::testing::PrintToString(row.Text)
      << "}";
}

}  // namespace list

namespace list_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "list_test_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path operator/(std::string_view name) const { return FPath / name; }

 private:
  std::filesystem::path FPath;
};

using test_support::ReadBytes;
using test_support::WriteBytes;

inline std::filesystem::path TestData(std::string_view name) {
  return std::filesystem::path(SELVAR_TEST_DATA_DIR) / "list" / name;
}

}  // namespace list_test
