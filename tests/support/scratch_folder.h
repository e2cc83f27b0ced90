/*
 * Ties a uniquely named folder to the life of one object and hands out paths inside it as strings.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "selvar-test-XXXXXX").string();
    // mkdtemp writes the real name over the six X characters in pattern, so FPath is taken after
    // the call.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    FPath = pattern;
  }
  // Two copies would each remove the same folder.
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  ~TScratchFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }

  std::string operator/(const std::string& name) const { return (FPath / name).string(); }
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};

}  // namespace test_support
