#include "files/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "files/file_error.h"

namespace files {
namespace {

constexpr std::size_t kChunkSize = 1 << 20;

class TReadOnlyFile {
 public:
  TReadOnlyFile(const std::filesystem::path& path, TFileKinds kinds)
      : FPath(path),
        // Opened without waiting for a FIFO's writer, whichever the kinds.
        FDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (FDescriptor < 0) throw TFileError(errno, path);
    if (kinds == TFileKinds::kAny) {
      // A pipe is then read as it is written; a FIFO that nobody writes ends at once, empty.
      ::fcntl(FDescriptor, F_SETFL, ::fcntl(FDescriptor, F_GETFL) & ~O_NONBLOCK);
      return;
    }
    struct stat status {};
    if (::fstat(FDescriptor, &status) != 0) Refuse(TFileError(errno, path));
    if (S_ISDIR(status.st_mode)) Refuse(TFileError(EISDIR, path));
    if (!S_ISREG(status.st_mode)) Refuse(TFileError::NotARegularFile(status.st_mode, path));
    // Reading a regular file never waits; the flag only mattered for the opening.
  }
  ~TReadOnlyFile() { ::close(FDescriptor); }
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  [[noreturn]] void Refuse(const TFileError& error) {
    ::close(FDescriptor);
    throw error;
  }

  // Fills buffer as far as the file allows; returns the number of bytes read (0 at the end).
  std::size_t Fill(char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
      const ssize_t got = ::read(FDescriptor, buffer + filled, size - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw TFileError(errno, FPath);
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    return filled;
  }

 private:
  std::filesystem::path FPath;
  int FDescriptor;
};

}  // namespace

void ReadFileChunks(const std::filesystem::path& path,
                    const std::function<bool(std::string_view)>& onChunk, TFileKinds kinds) {
  TReadOnlyFile file(path, kinds);
  // Left unset: clearing a mebibyte cost more than reading a small file into it.
  const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
  for (;;) {
    const std::size_t size = file.Fill(buffer.get(), kChunkSize);
    if (size == 0 || !onChunk(std::string_view(buffer.get(), size)) || size < kChunkSize) {
      return;
    }
  }
}

}  // namespace files
