/*
 * Sets XDG_DATA_HOME and HOME for a single test through a scoped object and checks the paths and
 * the folder that result. The object must be declared before ListFolder or ListFilePath is called
 * and live until the last check, because its destructor puts the old environment back.
 */
#include "list/list_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "files/file_error.h"
#include "tests/list/list_test_support.h"

namespace list {
namespace {

using list_test::TTempFolder;

// Sets an environment variable for one test and puts the old value back.
class TEnvironment {
 public:
  TEnvironment(const char* name, const std::string& value) : FName(name) {
    // The old value is copied into a string first, as setenv may invalidate the pointer getenv
    // gave. FOld stays empty for a variable that was unset, which the destructor must unset rather
    // than set to "".
    if (const char* old = std::getenv(name)) FOld = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~TEnvironment() {
    if (FOld) {
      ::setenv(FName, FOld->c_str(), 1);
    } else {
      ::unsetenv(FName);
    }
  }

 private:
  const char* FName;
  std::optional<std::string> FOld;
};

TEST(ListPaths, UnderXdgDataHome) {
  TEnvironment data("XDG_DATA_HOME", "/dados");
  EXPECT_EQ(ListFolder().string(), "/dados/Selvar/SvBarcode/");
  EXPECT_EQ(ListFilePath().string(), "/dados/Selvar/SvBarcode/SvBarcodeB.INI");
}

TEST(ListPaths, EmptyXdgDataHomeMeansHomeLocalShare) {
  TEnvironment data("XDG_DATA_HOME", "");
  TEnvironment home("HOME", "/home/ana");
  EXPECT_EQ(ListFilePath().string(), "/home/ana/.local/share/Selvar/SvBarcode/SvBarcodeB.INI");
}

TEST(ListPaths, CreatesTheFolderWithItsParents) {
  TTempFolder folder;
  TEnvironment data("XDG_DATA_HOME", (folder / "a" / "b").string());
  CreateListFolder(ListFolder());
  // The second call finds the folder in place, which must not be an error.
  CreateListFolder(ListFolder());
  EXPECT_TRUE(std::filesystem::is_directory(ListFolder()));
}

TEST(ListPaths, AFileInThePlaceOfAParentIsAnError) {
  TTempFolder folder;
  list_test::WriteBytes(folder / "ficheiro", "x");
  TEnvironment data("XDG_DATA_HOME", (folder / "ficheiro").string());
  try {
    CreateListFolder(ListFolder());
    ADD_FAILURE() << "created";
  } catch (const files::TFileError& error) {
    EXPECT_STREQ(error.what(), "Not a directory");
  }
}

}  // namespace
}  // namespace list
