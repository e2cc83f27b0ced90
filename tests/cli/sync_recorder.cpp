// Loaded into a process with LD_PRELOAD: appends a line to the file named by SELVAR_SYNC_LOG for
// every call that makes files durable or renames them, in the order the process made them, then
// lets the system's own function do the work:
//   fsync <path>   fdatasync <path>   syncfs <path>   sync
//   rename <from> <to>
// A descriptor is named by the path it was opened with (/proc/self/fd).

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace {

template <typename TFunction>
TFunction Next(const char* name) {
  return reinterpret_cast<TFunction>(::dlsym(RTLD_NEXT, name));
}

void Record(const std::string& line) {
  const char* log = ::getenv("SELVAR_SYNC_LOG");
  if (log == nullptr) return;
  const int descriptor = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (descriptor < 0) return;
  const std::string text = line + "\n";
  // One write with O_APPEND: lines of several threads never mix.
  static_cast<void>(::write(descriptor, text.data(), text.size()));
  ::close(descriptor);
}

std::string DescriptorPath(int descriptor) {
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
  return length < 0 ? "?" : std::string(path, static_cast<std::size_t>(length));
}

std::string AtPath(int folder, const char* path) {
  if (path[0] == '/' || folder == AT_FDCWD) return path;
  return DescriptorPath(folder) + "/" + path;
}

}  // namespace

extern "C" {

int fsync(int descriptor) {
  Record("fsync " + DescriptorPath(descriptor));
  return Next<int (*)(int)>("fsync")(descriptor);
}

int fdatasync(int descriptor) {
  Record("fdatasync " + DescriptorPath(descriptor));
  return Next<int (*)(int)>("fdatasync")(descriptor);
}

int syncfs(int descriptor) {
  Record("syncfs " + DescriptorPath(descriptor));
  return Next<int (*)(int)>("syncfs")(descriptor);
}

void sync() {
  Record("sync");
  Next<void (*)()>("sync")();
}

int rename(const char* from, const char* to) {
  Record(std::string("rename ") + from + " " + to);
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  Record("rename " + AtPath(fromFolder, from) + " " + AtPath(toFolder, to));
  return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder,
                                                                       to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  Record("rename " + AtPath(fromFolder, from) + " " + AtPath(toFolder, to));
  return Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(
      fromFolder, from, toFolder, to, flags);
}

}  // extern "C"
