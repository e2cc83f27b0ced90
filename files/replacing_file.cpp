#include "files/replacing_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <system_error>

#include "files/file_error.h"
#include "files/termination_cleanup.h"

namespace files {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask, as for any new file
// From this size a run's file is sent to the disk as soon as it is closed.
constexpr std::size_t kEarlyWritebackBytes = 128 * 1024;
constexpr mode_t kPermissionBits = 07777;
constexpr int kMaxLinksFollowed = 40;  // as the system's own path lookup
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr int kMaxTemporaryAttempts = 100;

class TDescriptor {
 public:
  explicit TDescriptor(int descriptor) : FDescriptor(descriptor) {}
  ~TDescriptor() {
    if (FDescriptor >= 0) ::close(FDescriptor);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return FDescriptor; }

 private:
  int FDescriptor;
};

// Where the links of path lead, link after link; path itself when it is no link (or is missing).
std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  for (int followed = 0;; ++followed) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    if (followed == kMaxLinksFollowed) throw TFileError(ELOOP, path);
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) throw TFileError(error.value(), path);
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

// "<name>.<pid>" cut so that "<name>.<pid>[.<n>].tmp" is a name the file system takes.
std::string TemporaryStem(const std::filesystem::path& target) {
  std::string pid(1, '.');
  pid += std::to_string(::getpid());
  constexpr std::size_t kRoomForAttempt = 4 + kTemporarySuffix.size();  // ".<n>" and ".tmp"
  std::string name = target.filename().string();
  if (name.size() + pid.size() + kRoomForAttempt > NAME_MAX) {
    name.resize(NAME_MAX - pid.size() - kRoomForAttempt);
  }
  name += pid;
  return name;
}

// Keeps what the replaced file allowed and who owned it. Owner and group may be refused to a
// process that is not their owner (the bits are then set all the same); a failure here leaves
// the umask's bits, which are never wider than the user's own choice.
void KeepOwnerAndMode(int descriptor, const struct stat& old) {
  if (::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    static_cast<void>(::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0);
  }
  static_cast<void>(::fchmod(descriptor, old.st_mode & kPermissionBits) == 0);
}

// Makes a finished rename survive a crash; file systems that cannot sync a folder are let be.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id of "<pid>" or "<pid>.<n>", or 0 when the text has neither form.
pid_t ProcessOfTemporary(std::string_view middle) {
  const std::string_view pid = middle.substr(0, middle.find('.'));
  if (!IsDigits(pid) || pid.size() > 9) return 0;
  if (pid.size() < middle.size() && !IsDigits(middle.substr(pid.size() + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool ProcessRuns(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes the regular files of folder named "<...>.<pid>[.<n>].tmp" whose process is gone, where
// tail(name without ".tmp") gives the length of the "<pid>[.<n>]" part, or npos for names that
// are not temporary files of the kind looked for.
template <typename TTail>
void RemoveStaleTemporaries(const std::filesystem::path& folder, TTail tail) {
  std::error_code error;
  const std::filesystem::path where = folder.empty() ? "." : folder;
  for (std::filesystem::directory_iterator entry(where, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.ends_with(kTemporarySuffix)) continue;
    const std::string_view stem(name.data(), name.size() - kTemporarySuffix.size());
    const std::size_t length = tail(stem);
    if (length == std::string_view::npos || length > stem.size()) continue;
    const pid_t pid = ProcessOfTemporary(stem.substr(stem.size() - length));
    std::error_code typeError;
    const bool regular =
        entry->symlink_status(typeError).type() == std::filesystem::file_type::regular;
    if (pid <= 0 || ProcessRuns(pid) || !regular) continue;
    ::unlink(entry->path().c_str());
  }
}

}  // namespace

TReplacingFile::TReplacingFile(const std::filesystem::path& path, TLinkPolicy links,
                               TOtherFilePolicy others, TDurability durability)
    : FPath(path),
      FTarget(links == TLinkPolicy::kFollow ? FollowLinks(path) : path),
      FDurability(durability) {
  // The type is asked of the opened file, not of the name: nothing can be swapped in between,
  // and opening for the path alone neither blocks (a FIFO) nor wakes a device.
  const TDescriptor inspected(::open(FTarget.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat old {};
  if (inspected.Get() < 0) {
    if (errno != ENOENT) throw TFileError(errno, FPath);
  } else {
    if (::fstat(inspected.Get(), &old) != 0) throw TFileError(errno, FPath);
    if (S_ISDIR(old.st_mode)) throw TFileError(EISDIR, FPath);
    if (S_ISREG(old.st_mode) &&
        ::faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
      throw TFileError(errno, FPath);
    }
    if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
      if (others == TOtherFilePolicy::kRefuse)
        throw TFileError::NotARegularFile(old.st_mode, FPath);
      // Opening a FIFO that no program reads would wait for one: refused at once instead.
      FDescriptor = ::open(FTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC,
                           kNewFileMode);
      if (FDescriptor < 0 && errno == ENXIO && S_ISFIFO(old.st_mode)) {
        throw TFileError::NotARegularFile(old.st_mode, FPath);
      }
      if (FDescriptor < 0) throw TFileError(errno, FPath);
      ::fcntl(FDescriptor, F_SETFL, ::fcntl(FDescriptor, F_GETFL) & ~O_NONBLOCK);
      return;
    }
  }
  OpenTemporaryBeside(FTarget);
  if (S_ISREG(old.st_mode)) KeepOwnerAndMode(FDescriptor, old);
}

void TReplacingFile::OpenTemporaryBeside(const std::filesystem::path& target) {
  const std::string stem = TemporaryStem(target);
  // A name already taken (by a link someone planted, or a leftover) is never opened.
  for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
    std::string name = stem;
    if (attempt > 0) {
      name += '.';
      name += std::to_string(attempt);
    }
    name += kTemporarySuffix;
    FTemporary = target.parent_path() / name;
    FDescriptor = ::open(FTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (FDescriptor >= 0) {
      FSlot = RegisterTemporary(FTemporary.native());
      return;
    }
    if (errno != EEXIST) break;
  }
  const int error = errno;
  FTemporary.clear();
  throw TFileError(error, FPath);
}

TReplacingFile::~TReplacingFile() {
  if (FDescriptor >= 0) ::close(FDescriptor);
  if (!FTemporary.empty() && !FPublished) ::unlink(FTemporary.c_str());
  UnregisterTemporary(FSlot);
}

void TReplacingFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(FDescriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw TFileError(errno, FPath);
    bytes.remove_prefix(static_cast<std::size_t>(written));
    FWritten += static_cast<std::size_t>(written);
  }
}

void TReplacingFile::Close() {
  const bool flush = !FTemporary.empty() && FDurability == TDurability::kBeforeRename;
  if (flush && ::fsync(FDescriptor) != 0) throw TFileError(errno, FPath);
  // A run's large files go to the disk while the next ones are drawn, without waiting for them, so
  // that its one flush at the end finds little left to write. Small ones are left to the kernel's
  // writeback, which gathers many into each write to the disk: sending each on its own costs more
  // than it saves (figures in docs/scaling.md). Only a hint: errors are the flush's.
  if (FDurability == TDurability::kByRun && FWritten >= kEarlyWritebackBytes) {
    ::sync_file_range(FDescriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  // Closing can report a delayed write error (on network file systems, for one).
  const int descriptor = FDescriptor;
  FDescriptor = -1;
  if (::close(descriptor) != 0) throw TFileError(errno, FPath);
}

void TReplacingFile::Publish() {
  if (FTemporary.empty()) return;
  if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0) throw TFileError(errno, FPath);
  FPublished = true;
  UnregisterTemporary(FSlot);
  FSlot = -1;
  if (FDurability == TDurability::kBeforeRename) SyncFolder(FTarget.parent_path());
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& target) {
  std::filesystem::path resolved;
  try {
    resolved = FollowLinks(target);
  } catch (const TFileError&) {
    return;
  }
  const std::string prefix = resolved.filename().string() + ".";
  RemoveStaleTemporaries(resolved.parent_path(), [&](std::string_view name) {
    return name.starts_with(prefix) ? name.size() - prefix.size() : std::string_view::npos;
  });
}

void RemoveStaleTemporaryFilesIn(const std::filesystem::path& folder, std::string_view suffix,
                                 const std::function<bool(std::string_view name)>& ours) {
  std::string ending(1, '.');
  ending += suffix;
  ending += '.';
  RemoveStaleTemporaries(folder, [&](std::string_view name) {
    // The last such ending: the name itself may hold the suffix ("a.png.png").
    const std::size_t found = name.rfind(ending);
    if (found == std::string_view::npos || found == 0) return std::string_view::npos;
    if (ours && !ours(name.substr(0, found))) return std::string_view::npos;
    return name.size() - found - ending.size();
  });
}

}  // namespace files
