#include "files/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_error.h"
#include "files/replacing_file.h"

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

}  // namespace

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  TWritableFile file(path);
  file.Write(bytes);
  file.Close();
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  TReplacingFile file(path, TLinkPolicy::kFollow, TOtherFilePolicy::kRefuse);
  file.Write(bytes);
  file.Close();
  file.Publish();
  RemoveStaleTemporaryFiles(path);
}

}  // namespace files
