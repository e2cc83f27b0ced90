#pragma once
// The lines selvarqr prints about its input: a name or path from a list or an argument may hold
// control characters, which are shown escaped (\x1b), never sent raw to a terminal.

#include <string_view>

namespace cli {

// "selvarqr COMMAND: message" and a line break on stderr, control characters escaped.
void PrintError(std::string_view command, std::string_view message);

}  // namespace cli
