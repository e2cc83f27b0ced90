/*
 * Gathers folders in a set, then opens each and flushes its file system unless an earlier folder
 * shared the device.
 */
#include "files/run_sync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "files/file_error.h"

namespace files {

void TRunSync::Add(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which open() would refuse.
  FFolders.insert(folder.empty() ? "." : folder);
}

void TRunSync::Finish() {
  std::set<dev_t> synced;
  const std::set<std::filesystem::path> folders = std::move(FFolders);
  FFolders.clear();
  for (const std::filesystem::path& folder : folders) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder removed meanwhile took its files with it.
    if (descriptor < 0) continue;
    struct stat status {};
    // When fstat fails the device is unknown, so the folder is flushed anyway.
    const bool known = ::fstat(descriptor, &status) == 0 && !synced.insert(status.st_dev).second;
    const int result = known ? 0 : ::syncfs(descriptor);
    // Saved before close() can overwrite it.
    const int error = errno;
    ::close(descriptor);
    if (result != 0) throw TFileError(error, folder);
  }
}

}  // namespace files
