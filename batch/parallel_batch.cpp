#include "batch/parallel_batch.h"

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
#include "batch/record_order.h"
#include "batch/too_long_reason.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "files/run_sync.h"
#include "picture/picture_ending.h"
#include "qr/byte_mode_capacity.h"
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

bool InShard(std::uint64_t hash, const TShard& shard) {
  return hash % shard.Count == shard.Index;
}

// The row's failure when its text fits no symbol, as `jpeg` says it.
TBatchFailure TooLong(const TStoredRow& row, std::size_t index, std::size_t capacity) {
  return {index + 1, text::DecodeUtf8(row.FileName).value_or(u""),
          TooLongReason(row.TextBytes, capacity) + "; nothing written"};
}

// The rows this run writes: in its shard, with a text that fits, and not replaced by a later such
// row with the same file. The file is told by the bytes of its path, which the name's UTF-8 bytes
// decide (a lone surrogate becomes U+FFFD there, so two names that differ only in one are one
// file). An open table of row numbers, half again as large as the rows, keeps this to about 6
// bytes a row. Rows of the shard whose text fits no symbol go to outcome's failures.
std::vector<bool> RowsToWrite(const TBatchRows& rows, const TBatchSettings& settings,
                              TBatchOutcome& outcome) {
  const std::size_t count = rows.Size();
  const std::size_t slots = count + count / 2 + 1;
  const auto capacity =
      static_cast<std::size_t>(qr::MaxByteModeCapacity(settings.Format.Symbol.Level));
  std::vector<std::uint32_t> table(slots, kEmptySlot);
  std::vector<bool> repeated(slots, false);
  std::vector<bool> write(count, false);
  for (std::size_t index = count; index-- > 0;) {
    const TStoredRow row = rows.Row(index);
    const std::uint64_t hash = NameHash(row.FileName);
    if (!InShard(hash, settings.Shard)) continue;
    if (row.TextBytes > capacity) {
      outcome.Failures.push_back(TooLong(row, index, capacity));
      continue;
    }
    for (std::size_t slot = hash % slots;; slot = slot + 1 == slots ? 0 : slot + 1) {
      if (table[slot] == kEmptySlot) {
        table[slot] = static_cast<std::uint32_t>(index);
        write[index] = true;
        break;
      }
      if (rows.Row(table[slot]).FileName == row.FileName) {  // a later row has this file
        if (!repeated[slot]) ++outcome.RepeatedNames;
        repeated[slot] = true;
        break;
      }
    }
  }
  return write;
}

}  // namespace

TBatchOutcome RunParallelBatch(
    const TBatchRows& rows, const TBatchSettings& settings,
    const std::function<void(std::size_t done, std::size_t total)>& onProgress) {
  TBatchOutcome outcome;
  // Only the files of this run's shard: the other shards may be at work on other machines.
  files::RemoveStaleTemporaryFilesIn(
      settings.Folder, settings.Format.Suffix(),
      [&](std::string_view name) { return InShard(NameHash(name), settings.Shard); });
  const std::vector<bool> write = RowsToWrite(rows, settings, outcome);
  const std::size_t tooLong = outcome.Failures.size();
  const std::size_t total = std::count(write.begin(), write.end(), true);
  std::atomic<std::size_t> next{0}, done{0}, skipped{0};
  std::mutex mutex;
  std::condition_variable finished;

  TRecordOrder records(settings.OnRecord);
  const TRowChecks checks{settings.Verify, records.Wanted()};
  std::atomic<std::size_t> readBack{0};

  // Writes row i, or counts it as there already, and returns its file's record.
  const auto writeRow = [&](std::size_t i, const TStoredRow& row,
                            const std::u16string& name) -> std::optional<TRowRecord> {
    const std::string path = BatchFilePath(settings.Folder, name, settings.Format.Suffix());
    CheckBatchFileName(path, name);
    const std::u16string text = text::DecodeUtf8(row.Text).value_or(u"");
    if (settings.SkipExisting && picture::IsWholePictureFile(path, settings.Format.FileFormat())) {
      ++skipped;
      if (!records.Wanted()) return std::nullopt;
      return CheckRowFile(i + 1, path, DescribeBatchRow(text, settings.Format), settings.Format,
                          {false, true});
    }
    const std::optional<TRowSymbol> symbol =
        WriteBatchRowFile(settings.Folder, name, text, settings.Format, row.Caption);
    if (!symbol) {
      const std::lock_guard lock(mutex);
      outcome.Failures.push_back(TooLong(
          row, i,
          qr::MaxByteModeCapacity(settings.Format.Symbol.Level, settings.Format.Symbol.Utf8Eci)));
      return std::nullopt;
    }
    if (!symbol->MissingCharacters.empty()) {
      const std::lock_guard lock(mutex);
      outcome.MissingCharacters.push_back({i + 1, name, symbol->MissingCharacters});
    }
    TRowRecord record = CheckRowFile(i + 1, path, *symbol, settings.Format, checks);
    if (record.ReadBack == TReadBackState::kReadBack) ++readBack;
    if (record.ReadBack == TReadBackState::kNotReadBack) {
      const std::lock_guard lock(mutex);
      outcome.NotReadBack.push_back({i + 1, name, record.Reason});
    }
    return record;
  };
  const auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < rows.Size();) {
      if (!write[i]) {
        records.Finish(i, std::nullopt);
        continue;
      }
      const TStoredRow row = rows.Row(i);
      const std::u16string name = text::DecodeUtf8(row.FileName).value_or(u"");
      std::optional<TRowRecord> record;
      try {
        record = writeRow(i, row, name);
      } catch (const std::exception& error) {
        const std::lock_guard lock(mutex);
        outcome.Failures.push_back({i + 1, name, error.what()});
      }
      records.Finish(i, std::move(record));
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
  files::TRunSync sync;
  sync.Add(settings.Folder);
  try {
    sync.Finish();
  } catch (const files::TFileError& error) {
    outcome.SyncFailure = error.what();
  }
  onProgress(done, total);
  const auto byRow = [](const TBatchFailure& a, const TBatchFailure& b) { return a.Row < b.Row; };
  std::sort(outcome.Failures.begin(), outcome.Failures.end(), byRow);
  std::sort(outcome.NotReadBack.begin(), outcome.NotReadBack.end(), byRow);
  std::sort(outcome.MissingCharacters.begin(), outcome.MissingCharacters.end(),
            [](const TMissingCharacters& a, const TMissingCharacters& b) { return a.Row < b.Row; });
  outcome.FilesReadBack = readBack;
  outcome.FilesSkipped = skipped;
  outcome.FilesWritten = total - (outcome.Failures.size() - tooLong) - outcome.FilesSkipped;
  return outcome;
}

}  // namespace batch
