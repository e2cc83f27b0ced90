#include "cli/printing.h"

#include <cstdio>
#include <string>

#include "text/control_characters.h"

namespace cli {

void PrintError(std::string_view command, std::string_view message) {
  const std::string shown = text::EscapeControlCharacters(message);
  std::fprintf(stderr, "selvarqr %.*s: %s\n", static_cast<int>(command.size()), command.data(),
               shown.c_str());
}

std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace cli
