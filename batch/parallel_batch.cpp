#include "batch/parallel_batch.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>

#include "batch/batch_file_path.h"
#include "batch/batch_row.h"
#include "text/ansi_code_page.h"
#include "text/utf8.h"

namespace batch {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr std::uint32_t kEmptySlot = 0xFFFFFFFF;

// FNV-1a, 64 bits: the same on every machine, which the shards rely on.
constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325;
constexpr std::uint64_t kFnvPrime = 0x100000001b3;

std::uint64_t NameHash(std::string_view bytes) {
  std::uint64_t hash = kFnvOffsetBasis;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
  return hash;
}

// The rows this run writes: in its shard, and not replaced by a later row with the same file.
// The file is told by the bytes of its path, which the name's UTF-8 bytes decide (a lone
// surrogate becomes U+FFFD there, so two names that differ only in one are one file). An open
// table of row numbers, half again as large as the rows, keeps this to about 6 bytes a row.
std::vector<bool> RowsToWrite(const TBatchRows& rows, const TShard& shard) {
  const std::size_t count = rows.Size();
  const std::size_t slots = count + count / 2 + 1;
  std::vector<std::uint32_t> table(slots, kEmptySlot);
  std::vector<bool> write(count, false);
  for (std::size_t row = count; row-- > 0;) {
    const std::string_view name = rows.Row(row).FileName;
    const std::uint64_t hash = NameHash(name);
    for (std::size_t slot = hash % slots;; slot = slot + 1 == slots ? 0 : slot + 1) {
      if (table[slot] == kEmptySlot) {
        table[slot] = static_cast<std::uint32_t>(row);
        write[row] = hash % shard.Count == shard.Index;
        break;
      }
      if (rows.Row(table[slot]).FileName == name) break;  // a later row has this file
    }
  }
  return write;
}

bool Exists(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace

TBatchOutcome RunParallelBatch(
    const TBatchRows& rows, const TBatchSettings& settings,
    const std::function<void(std::size_t done, std::size_t total)>& onProgress) {
  const std::vector<bool> write = RowsToWrite(rows, settings.Shard);
  const std::size_t total = std::count(write.begin(), write.end(), true);
  std::atomic<std::size_t> next{0}, done{0}, skipped{0};
  std::mutex mutex;
  std::condition_variable finished;
  TBatchOutcome outcome;

  const auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < rows.Size();) {
      if (!write[i]) continue;
      const TStoredRow row = rows.Row(i);
      const std::u16string name = text::DecodeUtf8(row.FileName).value_or(u"");
      try {
        const std::string path = BatchFilePath(settings.Folder, name, settings.Format.Suffix());
        CheckBatchFileName(path, name);
        if (settings.SkipExisting && Exists(path)) {
          ++skipped;
        } else {
          WriteBatchRow(settings.Folder, name, text::AnsiToUtf16(row.Text), settings.Format);
        }
      } catch (const std::exception& error) {
        const std::lock_guard lock(mutex);
        outcome.Failures.push_back({i + 1, name, error.what()});
      }
      if (done.fetch_add(1) + 1 == total) {
        const std::lock_guard lock(mutex);
        finished.notify_all();
      }
    }
  };
  {
    std::vector<std::jthread> threads;
    const int threadCount = std::clamp<int>(settings.Jobs, 1, std::max<std::size_t>(1, total));
    for (int t = 0; t < threadCount; ++t) threads.emplace_back(worker);
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, kProgressInterval, [&] { return done == total; })) {
      lock.unlock();
      onProgress(done, total);
      lock.lock();
    }
  }
  onProgress(done, total);
  std::sort(outcome.Failures.begin(), outcome.Failures.end(),
            [](const TBatchFailure& a, const TBatchFailure& b) { return a.Row < b.Row; });
  outcome.FilesSkipped = skipped;
  outcome.FilesWritten = total - outcome.Failures.size() - outcome.FilesSkipped;
  return outcome;
}

}  // namespace batch
