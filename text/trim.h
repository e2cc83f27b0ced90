#pragma once
// Trimming as the list window uses it: characters with codes 0 to 32 (space, tab, CR, LF and the
// other control characters) count as blanks.

#include <string_view>

namespace text {

// The text without its leading and trailing blanks.
std::u16string_view Trim(std::u16string_view text);

// True when the text is empty or only blanks.
inline bool IsBlank(std::u16string_view text) {
  return Trim(text).empty();
}

}  // namespace text
