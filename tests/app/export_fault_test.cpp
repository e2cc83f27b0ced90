// The export where the system refuses the file: a read-only folder, a read-only picture, a path
// through a regular file. The error names the file and the reason, and nothing that was on the
// disk is lost or left half-written.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/export_error.h"
#include "app/core/export_picture.h"
#include "app/core/jpeg_file.h"
#include "app/core/preview_raster.h"
#include "app_test_support.h"
#include "support/unprivileged.h"

namespace {

using app_test::ReadBytes;
using app_test::TScratchFolder;
namespace fs = std::filesystem;

std::string ErrorOf(const std::string& path, const app::TRaster& picture) {
  try {
    app::WriteJpegFile(path, picture, app::kExportJpegQuality);
  } catch (const app::TExportError& error) {
    return error.what();
  }
  return "(no error)";
}

// Every file under folder with its bytes.
std::map<fs::path, std::vector<std::uint8_t>> FilesIn(const fs::path& folder) {
  std::map<fs::path, std::vector<std::uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path()] = ReadBytes(entry.path());
  }
  return files;
}

struct TRefusedCase {
  const char* what;
  // Prepares the scratch folder and gives the path the export is asked to write.
  std::function<std::string(const TScratchFolder&)> prepare;
  int error;
  bool needsPermissionBits;  // run as an ordinary user, as root would not be refused
};

TEST(ExportFaultTest, ARefusedFileIsReportedAndWhatWasThereStaysWhole) {
  const app::TRaster picture = app::ExportPicture(app::PreviewRaster(u"depois"), 6);
  const TRefusedCase cases[] = {
      {"a new file in a read-only folder",
       [](const TScratchFolder& scratch) {
         test_support::MakeReadOnlyFolder(scratch / "ro");
         return scratch / "ro/novo.jpg";
       },
       EACCES, true},
      {"a complete picture that may not be replaced",
       [](const TScratchFolder& scratch) {
         const app::TRaster earlier = app::ExportPicture(app::PreviewRaster(u"antes"), 5);
         app::WriteJpegFile(scratch / "velho.jpg", earlier, app::kExportJpegQuality);
         fs::permissions(scratch / "velho.jpg",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return scratch / "velho.jpg";
       },
       EACCES, true},
      {"a path through a regular file",
       [](const TScratchFolder& scratch) {
         std::ofstream(scratch / "ficheiro") << "texto";
         return scratch / "ficheiro/x.jpg";
       },
       ENOTDIR, false},
  };
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    TScratchFolder scratch;
    const std::string path = c.prepare(scratch);
    fs::permissions(scratch.Path(), fs::perms::others_exec, fs::perm_options::add);
    const auto before = FilesIn(scratch.Path());
    std::string error;
    {
      std::optional<test_support::TUnprivileged> user;
      if (c.needsPermissionBits) {
        user.emplace();
        if (!user->BitsApply()) GTEST_SKIP() << "cannot act as an ordinary user";
      }
      error = ErrorOf(path, picture);
    }
    EXPECT_EQ(error, "Cannot create file \"" + path + "\". " + std::strerror(c.error));
    EXPECT_EQ(FilesIn(scratch.Path()), before);
  }
}

}  // namespace
