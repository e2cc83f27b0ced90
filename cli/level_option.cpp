/*
 * Turns the value of --level into a level and a level back into its letter for messages. Both
 * directions index one string, so its order must match the enumerators' values.
 */
#include "cli/level_option.h"

#include <cctype>
#include <string_view>

#include "cli/usage_error.h"

namespace cli {
namespace {

// By ordinal: L, M, Q, H.
constexpr std::string_view kLevelLetters = "LMQH";

}  // namespace

qr::TQRCodeLevel ParseLevel(const std::string& value) {
  // Longer or empty values never reach the search. "q" becomes 'Q', found at 2, the ordinal of
  // level Q.
  const std::size_t at = value.size() == 1
                             ? kLevelLetters.find(static_cast<char>(std::toupper(value[0])))
                             : std::string_view::npos;
  if (at == std::string_view::npos) {
    throw TUsageError("--level takes L, M, Q or H, not '" + value + "'");
  }
  return static_cast<qr::TQRCodeLevel>(at);
}

char LevelLetter(qr::TQRCodeLevel level) {
  return kLevelLetters[level];
}

}  // namespace cli
