#pragma once
// The command line's batch run: every row's picture written into the folder, on several threads,
// with the same files as the window's run writes one after the other.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "batch/batch_format.h"
#include "list/list_row.h"

namespace batch {

struct TBatchFailure {
  std::size_t Row = 0;  // 1-based, among the list's valid rows
  std::u16string FileName;
  std::string Reason;
};

struct TBatchOutcome {
  std::size_t FilesWritten = 0;
  std::vector<TBatchFailure> Failures;  // in row order
  std::size_t RepeatedNames = 0;        // file names that more than one row wrote
};

// Writes folder/<name>.jpg for every row, as the window does for rows handed over (name and text
// trimmed, the text encoded as it stands). A failing row does not stop the others; a row whose
// text fits no symbol is a failure that writes nothing. When several rows share a file name only
// the last whose text fits is written, as it is the one a run one row after the other leaves
// behind. onProgress(done) is called from the calling thread now and then.
TBatchOutcome RunParallelBatch(const std::vector<list::TListRow>& rows, const std::string& folder,
                               int jobs, const std::function<void(std::size_t done)>& onProgress);
// The same with the rows' pictures in format (folder/<name>.<suffix>).
TBatchOutcome RunParallelBatch(const std::vector<list::TListRow>& rows, const std::string& folder,
                               const TBatchFormat& format, int jobs,
                               const std::function<void(std::size_t done)>& onProgress);

}  // namespace batch
