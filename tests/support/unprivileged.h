#pragma once
// Permission bits do not stop root. A test that needs a read-only folder runs the step that must
// be refused as an ordinary user: while a TUnprivileged lives, a process running as root acts
// as user "nobody" of group "nogroup", without root's other groups (its real user stays root,
// so it can switch back).

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace test_support {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

class TUnprivileged {
 public:
  TUnprivileged() {
    if (::geteuid() != 0) return;
    FGroups.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
    ::getgroups(static_cast<int>(FGroups.size()), FGroups.data());
    FSwitched = ::setgroups(0, nullptr) == 0 && ::setegid(kNoGroup) == 0 && ::seteuid(kNobody) == 0;
    if (!FSwitched) Restore();
  }
  ~TUnprivileged() {
    if (FSwitched) Restore();
  }
  TUnprivileged(const TUnprivileged&) = delete;
  TUnprivileged& operator=(const TUnprivileged&) = delete;

  // Whether permission bits now apply: the process runs as an ordinary user (from the start, or
  // switched here).
  bool BitsApply() const { return ::geteuid() != 0; }

 private:
  void Restore() {
    static_cast<void>(::seteuid(0) == 0 && ::setegid(0) == 0 &&
                      ::setgroups(FGroups.size(), FGroups.data()) == 0);
  }

  bool FSwitched = false;
  std::vector<gid_t> FGroups;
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
