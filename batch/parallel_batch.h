#pragma once
// The command line's batch run: every row's picture written into the folder, on several threads,
// with the same files as the window's run writes one after the other.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "batch/batch_format.h"
#include "batch/batch_rows.h"
#include "batch/row_check.h"

namespace batch {

struct TBatchFailure {
  std::size_t Row = 0;  // 1-based, among the list's valid rows
  std::u16string FileName;
  std::string Reason;
};

struct TMissingCharacters {
  std::size_t Row = 0;  // 1-based, among the list's valid rows
  std::u16string FileName;
  std::u32string Characters;
};

struct TBatchOutcome {
  std::size_t FilesWritten = 0;
  std::size_t FilesSkipped = 0;         // already there, with TBatchSettings::SkipExisting
  std::vector<TBatchFailure> Failures;  // in row order
  std::size_t RepeatedNames = 0;        // file names that more than one row wrote
  // Why the written files may not be on the disk (the system's description), or empty.
  std::string SyncFailure;
  // With TBatchSettings::Verify: the files written that zbar gave back, and the rows whose file
  // it did not (the file stays), in row order. FilesWritten counts both.
  std::size_t FilesReadBack = 0;
  std::vector<TBatchFailure> NotReadBack;
  // The rows whose caption has characters no installed font has (drawn as boxes), in row order.
  std::vector<TMissingCharacters> MissingCharacters;
};

// Shard Index of Count (0 <= Index < Count) takes the files whose name falls to it by a stable
// rule (a hash of the name's bytes): the same list run as every shard, on any machines, writes
// each file once, the same file a run of the whole list writes.
struct TShard {
  unsigned Index = 0;
  unsigned Count = 1;
};

struct TBatchSettings {
  std::string Folder;
  int Jobs = 1;
  TBatchFormat Format;  // the pictures' format and level
  TShard Shard;
  // A row whose file is already there whole (a regular file that ends as its format ends) is
  // counted, not written; any other file there is written as in any run.
  bool SkipExisting = false;
  // Every file written is read back from the disk (verify/) before it counts as read back.
  bool Verify = false;
  // When set, gets the record of every row that wrote a file or found it there (with its SHA-256),
  // in row order, one call at a time from the run's threads: the manifest.
  std::function<void(const TRowRecord&)> OnRecord;
};

// The largest number of rows a run takes.
constexpr std::size_t kMaxBatchRows = 0xFFFFFFFE;

// Writes folder/<name>.jpg (or the format's suffix) for the rows (at most kMaxBatchRows), as the
// window does for rows handed over (the text encoded as it stands). A failing row does not stop
// the others; a row whose text fits no symbol is a failure that writes nothing. Rows whose files
// have the same path (the same bytes, whatever the names' characters were) give one file, that of
// the last of them whose text fits, as a run one row after the other leaves behind, for any number
// of jobs. A row's caption (rows that keep captions) goes under its code. onProgress(done, total)
// is called from the calling thread now and then. Temporary files that killed runs writing the
// format (and the shard's files) left in the folder are removed first; the files written are
// flushed to the disk once, at the end (files::TRunSync), not one by one.
TBatchOutcome RunParallelBatch(
    const TBatchRows& rows, const TBatchSettings& settings,
    const std::function<void(std::size_t done, std::size_t total)>& onProgress);

}  // namespace batch
