#include "content/needed_level.h"

#include <array>

namespace content {
namespace {

// The first line of a line break separated text, and what follows its break (LF or CR LF).
std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool IsSepaTransfer(std::string_view text) {
  // The service tag, the versions and character sets the guideline defines, the identification.
  const std::array<std::array<std::string_view, 2>, 4> kOpeningLines = {{
      {"BCD", "BCD"},
      {"001", "002"},
      {"1", "2"},
      {"SCT", "SCT"},
  }};
  for (const auto& allowed : kOpeningLines) {
    if (text.empty()) return false;
    const std::string_view line = NextLine(text);
    if (line != allowed[0] && line != allowed[1]) return false;
  }
  return true;
}

}  // namespace

TMinimumLevel NeededLevel(std::string_view text) {
  return IsSepaTransfer(text) ? TMinimumLevel::kM : TMinimumLevel::kL;
}

}  // namespace content
