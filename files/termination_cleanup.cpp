#include "files/termination_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace files {
namespace {

constexpr int kSlots = 64;  // more than a run's threads write at once, as a rule
constexpr std::size_t kLongestPath = 1024;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A slot is free (even version, FPath unused) or holds a path (odd version); the version changes
// on every taking and freeing, so the handler can tell a path it copied whole from one being
// rewritten (a sequence lock).
struct TSlot {
  std::atomic<unsigned> Version{0};
  std::atomic<bool> Taken{false};
  char Path[kLongestPath] = {};
};

TSlot gSlots[kSlots];

void RemoveTemporaries(int signal) {
  for (TSlot& slot : gSlots) {
    const unsigned before = slot.Version.load(std::memory_order_acquire);
    if (before % 2 == 0) continue;
    char path[kLongestPath];
    std::memcpy(path, slot.Path, kLongestPath);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (slot.Version.load(std::memory_order_relaxed) != before) continue;
    path[kLongestPath - 1] = '\0';
    ::unlink(path);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void RemoveTemporariesOnTermination() {
  for (const int signal : kSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporaries;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal, &action, nullptr);
  }
}

int RegisterTemporary(std::string_view path) {
  if (path.size() >= kLongestPath) return -1;
  for (int index = 0; index < kSlots; ++index) {
    TSlot& slot = gSlots[index];
    if (slot.Taken.exchange(true, std::memory_order_acquire)) continue;
    std::memcpy(slot.Path, path.data(), path.size());
    slot.Path[path.size()] = '\0';
    slot.Version.fetch_add(1, std::memory_order_release);  // odd: holds a path
    return index;
  }
  return -1;
}

void UnregisterTemporary(int slot) {
  if (slot < 0) return;
  gSlots[slot].Version.fetch_add(1, std::memory_order_release);  // even: free
  gSlots[slot].Taken.store(false, std::memory_order_release);
}

}  // namespace files
