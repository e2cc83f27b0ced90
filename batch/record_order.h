#pragma once
// Hands a run's row records on in row order, whatever order its threads finish the rows in.

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "batch/row_check.h"

namespace batch {

class TRecordOrder {
 public:
  using TSink = std::function<void(const TRowRecord&)>;

  // Nothing is kept when sink is empty.
  explicit TRecordOrder(TSink sink) : FSink(std::move(sink)) {}

  bool Wanted() const { return static_cast<bool>(FSink); }

  // Row index (0-based) is finished, with its record or none (it wrote no file). Every index from
  // 0 on must be finished once; the sink gets the records of those finished without a gap, one
  // call at a time. Rows are taken in order, so only the few that the threads hold are waiting.
  void Finish(std::size_t index, std::optional<TRowRecord> record) {
    if (!FSink) return;
    const std::lock_guard lock(FMutex);
    FWaiting.emplace(index, std::move(record));
    for (auto first = FWaiting.begin(); first != FWaiting.end() && first->first == FNext;
         first = FWaiting.erase(first), ++FNext) {
      if (first->second) FSink(*first->second);
    }
  }

 private:
  TSink FSink;
  std::mutex FMutex;
  std::map<std::size_t, std::optional<TRowRecord>> FWaiting;
  std::size_t FNext = 0;
};

}  // namespace batch
