/*
 * Builds the path of the saved list from the environment, asking afresh at each call, and creates
 * its folder one level at a time.
 */
#include "list/list_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "files/file_error.h"

namespace list {
namespace {

constexpr const char* kListFileName = "SvBarcodeB.INI";
constexpr mode_t kNewFolderMode = 0777;  // narrowed by the user's umask

std::filesystem::path HomeFolder() {
  // An empty HOME counts as unset. With no password entry either, the result is empty and
  // LocalDataFolder() becomes the relative path .local/share.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) return user->pw_dir;
  return {};
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::filesystem::path LocalDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return data;
  }
  return HomeFolder() / ".local" / "share";
}

std::filesystem::path ListFolder() {
  return LocalDataFolder() / "Selvar" / "SvBarcode" / "";
}

std::filesystem::path ListFilePath() {
  return ListFolder() / kListFileName;
}

void CreateListFolder(const std::filesystem::path& folder) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    // The final separator of ListFolder() gives an empty last part, which is skipped. Making first
    // and testing afterwards means a folder that another process creates meanwhile is no error.
    if (part.empty() || ::mkdir(partial.c_str(), kNewFolderMode) == 0) continue;
    const int error = errno;
    if (error != EEXIST) throw files::TFileError(error, partial);
    if (!IsFolder(partial)) throw files::TFileError(ENOTDIR, partial);
  }
}

}  // namespace list
