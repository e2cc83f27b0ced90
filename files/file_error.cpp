/*
 * Turns a failure into an exception whose what() can be shown as it is: an errno value gets its
 * text from the standard generic category, an st_mode from a table of kinds tried in order.
 */
#include "files/file_error.h"

#include <sys/stat.h>

#include <system_error>

namespace files {
namespace {

struct TFileKind {
  bool (*Is)(unsigned mode);
  const char* Message;
};

constexpr TFileKind kOtherKinds[] = {
    {[](unsigned mode) { return S_ISFIFO(mode); }, "Is a FIFO, not a regular file"},
    {[](unsigned mode) { return S_ISCHR(mode) || S_ISBLK(mode); },
     "Is a device, not a regular file"},
    {[](unsigned mode) { return S_ISSOCK(mode); }, "Is a socket, not a regular file"},
};
constexpr char kNotARegularFile[] = "Is not a regular file";

}  // namespace

TFileError::TFileError(int errorNumber, std::filesystem::path path)
    : std::runtime_error(std::generic_category().message(errorNumber)), FPath(std::move(path)) {}

TFileError::TFileError(const char* message, std::filesystem::path path)
    : std::runtime_error(message), FPath(std::move(path)) {}

TFileError TFileError::NotARegularFile(unsigned mode, std::filesystem::path path) {
  for (const TFileKind& kind : kOtherKinds) {
    if (kind.Is(mode)) return TFileError(kind.Message, std::move(path));
  }
  // Reached when no row matches, as for the mode of a folder or a symbolic link.
  return TFileError(kNotARegularFile, std::move(path));
}

}  // namespace files
