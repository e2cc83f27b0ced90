#pragma once
// The one error of whatever touches a file (lists, settings, pictures): what() is the platform's
// own description of the failure ("Permission denied", "Is a directory"), shown to the user as it
// is.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace files {

class TFileError : public std::runtime_error {
 public:
  // errorNumber is an errno value; path names the file for callers that want to show it too.
  TFileError(int errorNumber, std::filesystem::path path);

  // A file that exists but is no regular file, of the given st_mode: the system has no message
  // of its own for it, as nothing refused it. what() names its kind ("Is a FIFO, not a regular
  // file"; a device, a socket, else "Is not a regular file").
  static TFileError NotARegularFile(unsigned mode, std::filesystem::path path);

  const std::filesystem::path& Path() const { return FPath; }

 private:
  TFileError(const char* message, std::filesystem::path path);

  std::filesystem::path FPath;
};

}  // namespace files
