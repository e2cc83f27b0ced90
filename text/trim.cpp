/*
 * Narrows a view from both ends without copying, so the result points into the caller's characters
 * and must not outlive them.
 */
#include "text/trim.h"

namespace text {
namespace {

constexpr char16_t kLastBlank = 32;

}  // namespace

std::u16string_view Trim(std::u16string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && text[first] <= kLastBlank) ++first;
  while (last > first && text[last - 1] <= kLastBlank) --last;
  return text.substr(first, last - first);
}

}  // namespace text
