#pragma once
// Control characters (codes 0 to 31, and 127): what a file name of a batch may not hold, and what
// a message must not send raw to a terminal, where an escape sequence would act instead of show.

#include <string>
#include <string_view>

namespace text {

constexpr bool IsControlCharacter(char32_t c) {
  return c < 32 || c == 127;
}

// The bytes with every control character written as \xNN (lower-case hex, as "\x1b"), the rest
// as it is. A text without control characters comes back unchanged.
std::string EscapeControlCharacters(std::string_view bytes);

}  // namespace text
