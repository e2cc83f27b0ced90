/*
 * Writes the picture of each row on several threads and gathers what failed. JobsOf first settles
 * which rows count; the workers then claim jobs through the atomic next, count them in done, and
 * add failures under the mutex. The calling thread meanwhile only waits and reports progress, and
 * sorts the failures once the workers have joined.
 */
#include "cli/parallel_batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "app/core/batch_row.h"
#include "list/core/trim.h"

namespace cli {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// Row counts from 1 over the rows as given, so it still names the right row after others are left
// out.
struct TJob {
  std::u16string FileName;
  std::u16string Text;
  std::size_t Row;
};

// The rows as the hand-over gives them, without those whose file a later row replaces.
std::vector<TJob> JobsOf(const std::vector<list::TListRow>& rows) {
  std::unordered_map<std::u16string, std::size_t> lastRowOfName;
  std::vector<TJob> jobs;
  jobs.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TJob job{std::u16string(list::Trim(rows[i].FileName)), std::u16string(list::Trim(rows[i].Text)),
             i + 1};
    // A later row overwrites the index. Names A, B, A end with A at 2 and B at 1, so the first A
    // is dropped and no two threads write the same file. Names are compared after trimming.
    lastRowOfName[job.FileName] = jobs.size();
    jobs.push_back(std::move(job));
  }
  std::vector<TJob> kept;
  kept.reserve(lastRowOfName.size());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (lastRowOfName[jobs[i].FileName] == i) kept.push_back(std::move(jobs[i]));
  }
  return kept;
}

}  // namespace

TBatchOutcome RunParallelBatch(const std::vector<list::TListRow>& rows, const std::string& folder,
                               int jobs, const std::function<void(std::size_t done)>& onProgress) {
  const std::vector<TJob> work = JobsOf(rows);
  std::atomic<std::size_t> next{0}, done{0};
  std::mutex mutex;
  std::condition_variable finished;
  TBatchOutcome outcome;

  const auto worker = [&] {
    // fetch_add gives each index to one thread; a thread that draws an index past the end stops.
    for (std::size_t i; (i = next.fetch_add(1)) < work.size();) {
      const TJob& job = work[i];
      // An exception leaving a thread would end the program, so it becomes a failure of this row
      // and the thread goes on.
      try {
        app::WriteBatchRow(folder, job.FileName, job.Text);
      } catch (const std::exception& error) {
        const std::lock_guard lock(mutex);
        outcome.Failures.push_back({job.Row, job.FileName, error.what()});
      }
      if (done.fetch_add(1) + 1 == work.size()) {
        // The lock keeps this notice from falling between the waiter's test of done and its going
        // to sleep.
        const std::lock_guard lock(mutex);
        finished.notify_all();
      }
    }
  };
  {
    std::vector<std::jthread> threads;
    // The inner max keeps the upper bound at 1 for an empty list, as clamp needs. 8 jobs for 3
    // rows start 3 threads.
    const int threadCount = std::clamp<int>(jobs, 1, std::max<int>(1, work.size()));
    for (int t = 0; t < threadCount; ++t) threads.emplace_back(worker);
    // Declared after threads, so it is destroyed first: the mutex is free when the threads are
    // joined, and a worker waiting for it can finish.
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, kProgressInterval, [&] { return done == work.size(); })) {
      // onProgress runs unlocked, so a slow one does not hold up workers that record a failure.
      lock.unlock();
      onProgress(done);
      lock.lock();
    }
  }
  // Reports the full count even when the run ended before the first interval.
  onProgress(done);
  std::sort(outcome.Failures.begin(), outcome.Failures.end(),
            [](const TBatchFailure& a, const TBatchFailure& b) { return a.Row < b.Row; });
  // Rows replaced by a later one are not counted: of 5 rows with one replaced and one failed, 4 -
  // 1 = 3 files.
  outcome.FilesWritten = work.size() - outcome.Failures.size();
  return outcome;
}

}  // namespace cli
