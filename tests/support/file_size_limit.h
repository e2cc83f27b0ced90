#pragma once
// Faults that stop a write half-way, for tests that may run as root (whom permission bits do not
// stop): a file-size limit makes every write past it fail with EFBIG, as a full disk fails with
// ENOSPC.

#include <sys/resource.h>

#include <csignal>

namespace test_support {

// While it lives, this process may write no file beyond the given size; the write past it fails
// with "File too large" instead of the signal that would end the process.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &FSaved);
    FSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FSaved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FSaved);
    std::signal(SIGXFSZ, FSavedHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FSaved{};
  void (*FSavedHandler)(int);
};

}  // namespace test_support
