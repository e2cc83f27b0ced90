#include "files/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "files/file_error.h"

namespace files {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask, as for any new file

class TWritableFile {
 public:
  explicit TWritableFile(const std::filesystem::path& path)
      : FPath(path),
        FDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode)) {
    if (FDescriptor < 0) throw TFileError(errno, path);
  }
  ~TWritableFile() {
    if (FDescriptor >= 0) ::close(FDescriptor);
  }
  TWritableFile(const TWritableFile&) = delete;
  TWritableFile& operator=(const TWritableFile&) = delete;

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(FDescriptor, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) throw TFileError(errno, FPath);
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void Sync() {
    if (::fsync(FDescriptor) != 0) throw TFileError(errno, FPath);
  }

  // Closing can report a delayed write error (on network file systems, for one).
  void Close() {
    const int descriptor = FDescriptor;
    FDescriptor = -1;
    if (::close(descriptor) != 0) throw TFileError(errno, FPath);
  }

 private:
  std::filesystem::path FPath;
  int FDescriptor;
};

// Makes a finished rename survive a crash; file systems that cannot sync a folder are let be.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  TWritableFile file(path);
  file.Write(bytes);
  file.Close();
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temporary = path.native() + "." + std::to_string(::getpid()) + ".tmp";
  try {
    TWritableFile file(temporary);
    file.Write(bytes);
    file.Sync();
    file.Close();
    if (::rename(temporary.c_str(), path.c_str()) != 0) throw TFileError(errno, path);
  } catch (const TFileError&) {
    ::unlink(temporary.c_str());  // a folder of that name is not ours and stays
    throw;
  }
  const std::filesystem::path folder = path.parent_path();
  SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

}  // namespace files
