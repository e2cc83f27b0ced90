#pragma once
// The command line's words for a text that fits no symbol; the window says it in Portuguese in
// its status bar and summaries.

#include <cstddef>
#include <string>

namespace batch {

// "text too long: 3000 of 2953 bytes".
inline std::string TooLongReason(std::size_t bytes, std::size_t capacity) {
  return "text too long: " + std::to_string(bytes) + " of " + std::to_string(capacity) + " bytes";
}

}  // namespace batch
