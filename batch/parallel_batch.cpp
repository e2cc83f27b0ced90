#include "batch/parallel_batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "batch/batch_row.h"
#include "text/trim.h"

namespace batch {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// A row as the hand-over gives it (name and text trimmed); views into the list's rows, so that a
// list of many long texts is not held twice.
struct TJob {
  std::u16string_view FileName;
  std::u16string_view Text;
  std::size_t Row;
};

// The rows as the hand-over gives them, without those whose file a later row replaces.
std::vector<TJob> JobsOf(const std::vector<list::TListRow>& rows) {
  std::unordered_map<std::u16string_view, std::size_t> lastRowOfName;
  for (std::size_t i = 0; i < rows.size(); ++i) lastRowOfName[text::Trim(rows[i].FileName)] = i;
  std::vector<TJob> jobs;
  jobs.reserve(lastRowOfName.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::u16string_view name = text::Trim(rows[i].FileName);
    if (lastRowOfName[name] == i) jobs.push_back({name, text::Trim(rows[i].Text), i + 1});
  }
  return jobs;
}

}  // namespace

TBatchOutcome RunParallelBatch(const std::vector<list::TListRow>& rows, const std::string& folder,
                               int jobs, const std::function<void(std::size_t done)>& onProgress) {
  return RunParallelBatch(rows, folder, TBatchFormat{}, jobs, onProgress);
}

TBatchOutcome RunParallelBatch(const std::vector<list::TListRow>& rows, const std::string& folder,
                               const TBatchFormat& format, int jobs,
                               const std::function<void(std::size_t done)>& onProgress) {
  const std::vector<TJob> work = JobsOf(rows);
  std::atomic<std::size_t> next{0}, done{0};
  std::mutex mutex;
  std::condition_variable finished;
  TBatchOutcome outcome;

  const auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < work.size();) {
      const TJob& job = work[i];
      try {
        batch::WriteBatchRow(folder, std::u16string(job.FileName), std::u16string(job.Text),
                             format);
      } catch (const std::exception& error) {
        const std::lock_guard lock(mutex);
        outcome.Failures.push_back({job.Row, std::u16string(job.FileName), error.what()});
      }
      if (done.fetch_add(1) + 1 == work.size()) {
        const std::lock_guard lock(mutex);
        finished.notify_all();
      }
    }
  };
  {
    std::vector<std::jthread> threads;
    const int threadCount = std::clamp<int>(jobs, 1, std::max<int>(1, work.size()));
    for (int t = 0; t < threadCount; ++t) threads.emplace_back(worker);
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, kProgressInterval, [&] { return done == work.size(); })) {
      lock.unlock();
      onProgress(done);
      lock.lock();
    }
  }
  onProgress(done);
  std::sort(outcome.Failures.begin(), outcome.Failures.end(),
            [](const TBatchFailure& a, const TBatchFailure& b) { return a.Row < b.Row; });
  outcome.FilesWritten = work.size() - outcome.Failures.size();
  return outcome;
}

}  // namespace batch
