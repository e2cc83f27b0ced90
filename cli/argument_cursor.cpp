/*
 * Spots a help request, takes an option's value through TArgumentCursor, and reads bounded whole
 * numbers.
 */
#include "cli/argument_cursor.h"

#include <exception>

#include "cli/usage_error.h"

namespace cli {

bool AsksForHelp(const Arguments& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

const std::string& TArgumentCursor::ValueOf(const std::string& option) {
  if (Done()) throw UsageError("option " + option + " needs a value");
  return Next();
}

std::optional<int> WholeNumber(const std::string& text, int min, int max) {
  std::size_t used = 0;
  int number = 0;
  // std::stoi throws on no digits or overflow but stops quietly at a tail, so "12x" gives 12 with
  // used 2, which the size check refuses.
  try {
    number = std::stoi(text, &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (used != text.size() || number < min || number > max) return std::nullopt;
  return number;
}

}  // namespace cli
