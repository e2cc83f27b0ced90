#pragma once
// One row of a list file: what the grid's columns 2 and 3 hold.

#include <functional>
#include <string>
#include <string_view>

namespace list {

struct TListRow {
  std::u16string FileName;
  std::u16string Text;

  friend bool operator==(const TListRow&, const TListRow&) = default;
};

// Receives the rows of a list file in file order; the views last only for the call.
using TRowSink = std::function<void(std::u16string_view fileName, std::u16string_view text)>;

}  // namespace list
