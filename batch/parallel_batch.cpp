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
#include "picture/preview_raster.h"
#include "picture/status_text.h"
#include "text/trim.h"
#include "text/utf8.h"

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

// The row's failure when its text fits no symbol: the window's status-bar note, as `jpeg` says it.
TBatchFailure TooLong(std::u16string_view fileName, std::u16string_view text, std::size_t row) {
  return {row, std::u16string(fileName),
          text::EncodeUtf8(picture::StatusText(std::u16string(text), 0)) + "; nothing written"};
}

// The rows as the hand-over gives them, without those whose file a later row replaces; rows
// whose text fits no symbol write nothing, so they replace nothing and go to outcome's failures.
std::vector<TJob> JobsOf(const std::vector<list::TListRow>& rows, TBatchOutcome& outcome) {
  struct TName {
    std::size_t LastRow = 0, Rows = 0;
  };
  std::unordered_map<std::u16string_view, TName> names;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!picture::FitsSymbol(text::Trim(rows[i].Text))) continue;
    TName& name = names[text::Trim(rows[i].FileName)];
    name.LastRow = i;
    ++name.Rows;
  }
  std::vector<TJob> jobs;
  jobs.reserve(names.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::u16string_view name = text::Trim(rows[i].FileName);
    const std::u16string_view text = text::Trim(rows[i].Text);
    const auto found = names.find(name);
    if (found == names.end() || !picture::FitsSymbol(text)) {
      outcome.Failures.push_back(TooLong(name, text, i + 1));
    } else if (found->second.LastRow == i) {
      jobs.push_back({name, text, i + 1});
      if (found->second.Rows > 1) ++outcome.RepeatedNames;
    }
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
  TBatchOutcome outcome;
  const std::vector<TJob> work = JobsOf(rows, outcome);
  const std::size_t tooLong = outcome.Failures.size();
  std::atomic<std::size_t> next{0}, done{0};
  std::mutex mutex;
  std::condition_variable finished;

  const auto worker = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < work.size();) {
      const TJob& job = work[i];
      try {
        if (batch::WriteBatchRow(folder, std::u16string(job.FileName), std::u16string(job.Text),
                                 format) == TRowResult::kTooLong) {
          const std::lock_guard lock(mutex);
          outcome.Failures.push_back(TooLong(job.FileName, job.Text, job.Row));
        }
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
  outcome.FilesWritten = work.size() - (outcome.Failures.size() - tooLong);
  return outcome;
}

}  // namespace batch
