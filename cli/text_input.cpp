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

constexpr std::string_view kStandardInput = "-";

std::u16string DecodeOrThrow(std::string_view bytes, const std::string& what) {
  std::optional<std::u16string> text = text::DecodeUtf8(bytes);
  if (!text) throw TUsageError(what + " is not valid UTF-8");
  return *std::move(text);
}

// Reads up to kLongestTextFile + 1 bytes: one more tells that the file is too long. False with
// errno set when the file cannot be opened or read (a folder included). "-" is standard input,
// so that a text can come through a pipe (selvarqr text ... | selvarqr image --file -).
bool ReadTextFile(const std::string& path, std::string& bytes) {
  // A FIFO is opened without waiting for a writer; read then ends at once when there is none.
  const int fd = path == kStandardInput ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                                        : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  if (path != kStandardInput) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  char buffer[kLongestTextFile + 1];
  std::size_t have = 0;
  ssize_t got = 0;
  while (have < sizeof buffer && (got = ::read(fd, buffer + have, sizeof buffer - have)) > 0) {
    have += static_cast<std::size_t>(got);
  }
  const int error = errno;
  ::close(fd);
  errno = error;
  bytes.assign(buffer, have);
  return got >= 0;
}

}  // namespace

TOption FileOption(std::optional<std::string>& file) {
  return ValueOption("--file", "", file);
}

void CheckTextOperand(const std::vector<std::string>& operands,
                      const std::optional<std::string>& file) {
  if (operands.size() > 1) throw TUsageError("more than one TEXT given");
  if (operands.empty() == !file) throw TUsageError("give either TEXT or --file PATH");
}

std::u16string ReadTextOperand(const std::vector<std::string>& operands,
                               const std::optional<std::string>& file) {
  return file ? TextFromFile(*file) : TextFromArgument(operands.front());
}

std::u16string TextFromArgument(const std::string& argument) {
  return DecodeOrThrow(argument, "the text argument");
}

std::u16string TextFromFile(const std::string& path) {
  std::string bytes;
  if (!ReadTextFile(path, bytes)) {
    throw TUsageError("cannot read '" + path + "': " + std::strerror(errno));
  }
  if (bytes.size() > kLongestTextFile) {
    throw TTextTooLong("'" + path + "' is longer than any QR Code symbol holds (" +
                       std::to_string(kLongestTextFile) + " bytes were read)");
  }
  std::string_view view = bytes;
  if (view.starts_with(kUtf8ByteOrderMark)) view.remove_prefix(kUtf8ByteOrderMark.size());
  return DecodeOrThrow(view, "'" + path + "'");
}

}  // namespace cli
