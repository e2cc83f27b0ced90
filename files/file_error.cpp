#include "files/file_error.h"

#include <system_error>

namespace files {
namespace {

constexpr char kNotARegularFile[] = "Not a regular file (a FIFO, a device or a socket)";

}  // namespace

TFileError::TFileError(int errorNumber, std::filesystem::path path)
    : std::runtime_error(std::generic_category().message(errorNumber)),
      FErrorNumber(errorNumber),
      FPath(std::move(path)) {}

TFileError::TFileError(const char* message, std::filesystem::path path)
    : std::runtime_error(message), FErrorNumber(0), FPath(std::move(path)) {}

TFileError TFileError::NotARegularFile(std::filesystem::path path) {
  return TFileError(kNotARegularFile, std::move(path));
}

}  // namespace files
