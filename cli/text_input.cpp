#include "cli/text_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/usage_error.h"
#include "text/utf8.h"

namespace cli {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::u16string DecodeOrThrow(std::string_view bytes, const std::string& what) {
  std::optional<std::u16string> text = text::DecodeUtf8(bytes);
  if (!text) throw UsageError(what + " is not valid UTF-8");
  return *std::move(text);
}

// False with errno set when the file cannot be opened or read (a folder included).
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
  const int error = errno;
  ::close(fd);
  errno = error;
  return got == 0;
}

}  // namespace

std::u16string TextFromArgument(const std::string& argument) {
  return DecodeOrThrow(argument, "the text argument");
}

std::u16string TextFromFile(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    throw UsageError("cannot read '" + path + "': " + std::strerror(errno));
  }
  std::string_view view = bytes;
  if (view.starts_with(kUtf8ByteOrderMark)) view.remove_prefix(kUtf8ByteOrderMark.size());
  return DecodeOrThrow(view, "'" + path + "'");
}

}  // namespace cli
