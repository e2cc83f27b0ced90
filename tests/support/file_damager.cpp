// Damages a picture between its writing and its reading back, as a bad disk or another program
// might: rename() is taken over, and when the file's new name ends with the text of
// SELVAR_DAMAGE_NAME, the middle third of its bytes is overwritten before the system's rename puts
// it in place. Loaded into selvarqr with LD_PRELOAD, or linked into a test program, whose own
// rename() then replaces the system's for the whole process.

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace {

constexpr char kDamageByte = 0x55;

void Damage(const char* path) {
  const int descriptor = ::open(path, O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat status {};
  if (::fstat(descriptor, &status) == 0) {
    const std::string bytes(static_cast<std::size_t>(status.st_size / 3), kDamageByte);
    static_cast<void>(::pwrite(descriptor, bytes.data(), bytes.size(), status.st_size / 3));
  }
  ::close(descriptor);
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  const char* name = ::getenv("SELVAR_DAMAGE_NAME");
  if (name != nullptr && *name != '\0' && std::string_view(to).ends_with(name)) Damage(from);
  using TRename = int (*)(const char*, const char*);
  static const auto next = reinterpret_cast<TRename>(::dlsym(RTLD_NEXT, "rename"));
  return next(from, to);
}
