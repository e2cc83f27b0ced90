#pragma once
// Permission bits do not stop root. A test that needs a read-only folder runs the step that must
// be refused as an ordinary user: while a TUnprivileged lives, a process running as root acts
// with the effective user "nobody" (its real user stays root, so it can switch back).

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

constexpr uid_t kNobody = 65534;

class TUnprivileged {
 public:
  TUnprivileged() : FSwitched(::geteuid() == 0 && ::seteuid(kNobody) == 0) {}
  ~TUnprivileged() {
    if (FSwitched) static_cast<void>(::seteuid(0) == 0);
  }
  TUnprivileged(const TUnprivileged&) = delete;
  TUnprivileged& operator=(const TUnprivileged&) = delete;

  // Whether permission bits now apply: the process runs as an ordinary user (from the start, or
  // switched here).
  bool BitsApply() const { return ::geteuid() != 0; }

 private:
  bool FSwitched;
};

// Makes folder (inside a scratch folder of the test, under the world-enterable temporary folder)
// readable and enterable by everyone but writable by nobody, and its scratch folder enterable,
// so that an ordinary user can reach it and is refused inside it.
inline void MakeReadOnlyFolder(const std::filesystem::path& folder) {
  using std::filesystem::perms;
  std::filesystem::create_directory(folder);
  std::filesystem::permissions(folder.parent_path(), perms::others_exec | perms::group_exec,
                               std::filesystem::perm_options::add);
  std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                           perms::group_exec | perms::others_read |
                                           perms::others_exec);
}

}  // namespace test_support
