#include "picture/picture_ending.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace picture {
namespace {

struct TFormatEnding {
  TPictureFormat Format;
  std::string_view Ending;
  bool BlanksAfter;  // a text format, which may end with a line break or other blanks
};

constexpr TFormatEnding kEndings[] = {
    {TPictureFormat::kJpeg, "\xFF\xD9", false},  // EOI marker
    // The IEND chunk: length 0, type, and the CRC-32 of the type.
    {TPictureFormat::kPng, std::string_view("\0\0\0\0IEND\xAE\x42\x60\x82", 12), false},
    {TPictureFormat::kPdf, "%%EOF", true},
    {TPictureFormat::kSvg, "</svg>", true},
};

// More than any ending with the blanks a writer puts after it.
constexpr std::size_t kTailBytes = 64;

constexpr std::string_view kBlanks = " \t\r\n";

const TFormatEnding& EndingOf(TPictureFormat format) {
  for (const TFormatEnding& ending : kEndings) {
    if (ending.Format == format) return ending;
  }
  return kEndings[0];
}

// The last bytes of the regular file at path, at most kTailBytes; nothing when it is not one.
bool ReadTail(const std::string& path, std::string& tail) {
  // Asked first of the name, so that a device is never opened (some act on an open).
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat status {};
  bool read = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  if (read) {
    const off_t size = status.st_size;
    const off_t from = size > static_cast<off_t>(kTailBytes) ? size - kTailBytes : 0;
    tail.resize(static_cast<std::size_t>(size - from));
    read = ::pread(descriptor, tail.data(), tail.size(), from) == static_cast<ssize_t>(tail.size());
  }
  ::close(descriptor);
  return read;
}

}  // namespace

bool IsWholePictureFile(const std::string& path, TPictureFormat format) {
  std::string tail;
  if (!ReadTail(path, tail)) return false;
  const TFormatEnding& ending = EndingOf(format);
  std::string_view rest = tail;
  if (ending.BlanksAfter) {
    const std::size_t last = rest.find_last_not_of(kBlanks);
    rest = last == std::string_view::npos ? std::string_view() : rest.substr(0, last + 1);
  }
  return rest.ends_with(ending.Ending);
}

}  // namespace picture
