// The export where the system refuses the file: a read-only folder, a read-only picture, a path
// through a regular file. The error names the file and the reason, and nothing that was on the
// disk is lost or left half-written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/jpeg_file.h"
#include "picture/preview_raster.h"
#include "tests/support/file_bytes.h"
#include "tests/support/jpeg_write_error.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unprivileged.h"

namespace {

constexpr auto ReadBytes = &test_support::ReadBytes<std::vector<std::uint8_t>>;
using test_support::JpegWriteError;
using test_support::TScratchFolder;
namespace fs = std::filesystem;

// Every file under folder with its bytes.
std::map<fs::path, std::vector<std::uint8_t>> FilesIn(const fs::path& folder) {
  std::map<fs::path, std::vector<std::uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path()] = ReadBytes(entry.path());
  }
  return files;
}

struct TRefusedCase {
  const char* name;
  // Prepares the scratch folder and gives the path the export is asked to write.
  std::function<std::string(const TScratchFolder&)> prepare;
  int error;
  bool needsPermissionBits;  // run as an ordinary user, as root would not be refused
};

const TRefusedCase kRefusedCases[] = {
    {"NewFileInAReadOnlyFolder",
     [](const TScratchFolder& scratch) {
       test_support::MakeReadOnlyFolder(scratch / "ro");
       return scratch / "ro/novo.jpg";
     },
     EACCES, true},
    {"CompletePictureThatMayNotBeReplaced",
     [](const TScratchFolder& scratch) {
       const picture::TRaster earlier = picture::ExportPicture(picture::PreviewRaster(u"antes"), 5);
       picture::WriteJpegFile(scratch / "velho.jpg", earlier, picture::kExportJpegQuality);
       fs::permissions(scratch / "velho.jpg",
                       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       return scratch / "velho.jpg";
     },
     EACCES, true},
    {"PathThroughARegularFile",
     [](const TScratchFolder& scratch) {
       std::ofstream(scratch / "ficheiro") << "texto";
       return scratch / "ficheiro/x.jpg";
     },
     ENOTDIR, false},
};

// One test per case, so that a case needing an ordinary user is skipped alone when the process
// cannot act as one, and the others still run.
class ExportFaultTest : public testing::TestWithParam<TRefusedCase> {};

TEST_P(ExportFaultTest, ARefusedFileIsReportedAndWhatWasThereStaysWhole) {
  const TRefusedCase& c = GetParam();
  const picture::TRaster picture = picture::ExportPicture(picture::PreviewRaster(u"depois"), 6);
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
    error = JpegWriteError(path, picture);
  }
  EXPECT_EQ(error, "Cannot create file \"" + path + "\". " + std::strerror(c.error));
  EXPECT_EQ(FilesIn(scratch.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportFaultTest, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What is already at the path decides what a save writes, by who named the path: a link is
// followed for the user (as editors do) and replaced in a batch folder (nothing outside it is
// touched); a FIFO in a batch folder is refused at once, never opened; a replaced picture keeps
// its permission bits.
TEST(ExportTargetTest, LinksFifosAndModesByWhoNamedThePath) {
  using picture::TPictureTarget;
  const picture::TRaster picture = picture::ExportPicture(picture::PreviewRaster(u"novo"), 4);
  const std::vector<std::uint8_t> written = picture::CompressJpeg(picture, 100);
  const std::vector<std::uint8_t> earlier = {'v', 'e', 'l', 'h', 'o'};
  const struct {
    const char* what;
    TPictureTarget target;
    void (*prepare)(const fs::path& folder, const fs::path& outside);
    const char* error;    // empty: written
    bool linkStays;       // a.jpg is still a link afterwards
    bool outsideWritten;  // the file outside holds the new picture
  } cases[] = {
      {"a link to a file, named by the user", TPictureTarget::kNamedByUser,
       [](const fs::path& folder, const fs::path& outside) {
         std::ofstream(outside / "alvo.jpg") << "velho";
         fs::create_symlink(outside / "alvo.jpg", folder / "a.jpg");
       },
       "", true, true},
      {"a dangling link, named by the user", TPictureTarget::kNamedByUser,
       [](const fs::path& folder, const fs::path& outside) {
         fs::create_symlink(outside / "alvo.jpg", folder / "a.jpg");
       },
       "", true, true},
      {"a link to a file, in a batch folder", TPictureTarget::kInBatchFolder,
       [](const fs::path& folder, const fs::path& outside) {
         std::ofstream(outside / "alvo.jpg") << "velho";
         fs::create_symlink(outside / "alvo.jpg", folder / "a.jpg");
       },
       "", false, false},
      {"a dangling link, in a batch folder", TPictureTarget::kInBatchFolder,
       [](const fs::path& folder, const fs::path& outside) {
         fs::create_symlink(outside / "alvo.jpg", folder / "a.jpg");
       },
       "", false, false},
      {"a FIFO, in a batch folder", TPictureTarget::kInBatchFolder,
       [](const fs::path& folder, const fs::path&) {
         ASSERT_EQ(::mkfifo((folder / "a.jpg").c_str(), 0644), 0);
       },
       "Is a FIFO, not a regular file", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TScratchFolder folder, outside;
    c.prepare(folder.Path(), outside.Path());
    const bool hadOutside = fs::exists(outside / "alvo.jpg");
    const std::string path = folder / "a.jpg";
    std::string error;
    try {
      picture::WriteJpegFile(path, picture, picture::kExportJpegQuality, c.target);
    } catch (const picture::TExportError& e) {
      error = e.what();
    }
    if (*c.error != '\0') {
      EXPECT_EQ(error, "Cannot create file \"" + path + "\". " + c.error);
      EXPECT_TRUE(fs::is_fifo(path));
    } else {
      EXPECT_EQ(error, "");
      EXPECT_EQ(fs::is_symlink(path), c.linkStays);
      EXPECT_EQ(ReadBytes(path), written);
    }
    if (c.outsideWritten) {
      EXPECT_EQ(ReadBytes(outside / "alvo.jpg"), written);
    } else if (hadOutside) {
      EXPECT_EQ(ReadBytes(outside / "alvo.jpg"), earlier);
    } else {
      EXPECT_TRUE(fs::is_empty(outside.Path()));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
  }
}

TEST(ExportTargetTest, AReplacedPictureKeepsItsPermissionBits) {
  const picture::TRaster picture = picture::ExportPicture(picture::PreviewRaster(u"novo"), 4);
  TScratchFolder folder;
  const std::string path = folder / "a.jpg";
  for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
    picture::WriteJpegFile(path, picture, picture::kExportJpegQuality);
    fs::permissions(path, mode);
    picture::WriteJpegFile(path, picture, picture::kExportJpegQuality,
                           picture::TPictureTarget::kInBatchFolder);
    EXPECT_EQ(fs::status(path).permissions(), mode);
  }
}

}  // namespace
