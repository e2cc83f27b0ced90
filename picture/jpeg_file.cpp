#include "picture/jpeg_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "picture/export_error.h"
#include "picture/jpeg_compression.h"

namespace picture {
namespace {

constexpr std::string_view kCannotCreateFile = "Cannot create file";
constexpr std::string_view kCannotWriteFile = "Cannot write file";
constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask

std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

TExportError FileError(std::string_view what, const std::string& path, std::string_view reason) {
  std::string text(what);
  text += " \"";
  text += FullPath(path);
  text += "\". ";
  text += reason;
  return TExportError(text);
}

TExportError FileError(std::string_view what, const std::string& path, int error) {
  return FileError(what, path, std::string_view(std::strerror(error)));
}

class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : FFd(fd) {}
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  ~TFileDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }

  int Get() const { return FFd; }
  // The result of close(2); the descriptor is gone either way.
  int Close() { return ::close(std::exchange(FFd, -1)); }

 private:
  int FFd;
};

// Writes the stream into the file as it is made; remembers why a write failed.
class TFileOutput final : public TJpegOutput {
 public:
  explicit TFileOutput(int fd) : FFd(fd) {}

  bool Write(const std::uint8_t* bytes, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t written = ::write(FFd, bytes + done, size - done);
      if (written < 0) {
        if (errno == EINTR) continue;
        FError = errno;
        return false;
      }
      done += static_cast<std::size_t>(written);
    }
    return true;
  }
  int Error() const { return FError; }

 private:
  int FFd;
  int FError = 0;
};

bool IsRegularFile(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Best effort after a failed write: the write error is what the user is told either way.
void EmptyFile(int fd) {
  static_cast<void>(::ftruncate(fd, 0) == 0);
}
void EmptyFile(const std::string& path) {
  static_cast<void>(::truncate(path.c_str(), 0) == 0);
}

}  // namespace

TExportError CannotCreateFile(const std::string& path, std::string_view reason) {
  return FileError(kCannotCreateFile, path, reason);
}

TExportError CannotWriteFile(const std::string& path, std::string_view reason) {
  return FileError(kCannotWriteFile, path, reason);
}

void WriteJpegFile(const std::string& path, TScanlines& picture, int quality) {
  TFileDescriptor file(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode));
  if (file.Get() < 0) throw FileError(kCannotCreateFile, path, errno);

  // Only a regular file can keep part of a picture; a device such as /dev/full is left alone.
  const bool regular = IsRegularFile(file.Get());
  TFileOutput output(file.Get());
  try {
    if (!CompressJpeg(picture, quality, output)) {
      throw FileError(kCannotWriteFile, path, output.Error());
    }
  } catch (const TExportError&) {
    if (regular) EmptyFile(file.Get());
    throw;
  }
  // Some file systems report a failed write only when the file is closed.
  if (file.Close() != 0) {
    const int error = errno;
    if (regular) EmptyFile(path);
    throw FileError(kCannotWriteFile, path, error);
  }
}

void WriteJpegFile(const std::string& path, const TRaster& picture, int quality) {
  TRasterScanlines rows(picture);
  WriteJpegFile(path, rows, quality);
}

}  // namespace picture
