/*
 * Cuts a line in two at its first separator, as views into the caller's characters: "a;b;c" gives
 * "a" and "b;c".
 */
#include "list/separators.h"

namespace list {

std::optional<TSplitLine> SplitAtSeparator(std::u16string_view line, char16_t separator) {
  const std::size_t at = line.find(separator);
  if (at == std::u16string_view::npos) return std::nullopt;
  return TSplitLine{line.substr(0, at), line.substr(at + 1)};
}

}  // namespace list
