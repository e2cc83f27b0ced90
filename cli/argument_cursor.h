#pragma once
// Walks a command's arguments in order; an option's value is the argument that follows it.

#include <cstddef>
#include <optional>
#include <string>

#include "cli/commands.h"

namespace cli {

class TArgumentCursor {
 public:
  explicit TArgumentCursor(const Arguments& args) : FArgs(args) {}

  bool Done() const { return FNext == FArgs.size(); }
  // Arguments not taken yet.
  std::size_t Remaining() const { return FArgs.size() - FNext; }
  const std::string& Next() { return FArgs[FNext++]; }
  // The value that follows option. Throws UsageError when there is none.
  const std::string& ValueOf(const std::string& option);

 private:
  const Arguments& FArgs;
  std::size_t FNext = 0;
};

// Whether the arguments ask for the command's help: "--help" or "-h" before any "--", after
// which every argument is an operand.
bool AsksForHelp(const Arguments& args);

// text as a whole number from min to max (read as std::stoi reads it, with nothing left after
// the digits), or nothing.
std::optional<int> WholeNumber(const std::string& text, int min, int max);

}  // namespace cli
