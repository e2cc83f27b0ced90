/*
 * Formats the command line's diagnostics: PrintError writes one escaped line to stderr, and
 * WarnMissingCharacters goes through it with the names made by CharacterNames. Plural builds
 * counted words for callers' own messages.
 */
#include "cli/printing.h"

#include <cstdio>
#include <string>

#include "text/control_characters.h"
#include "text/utf8.h"

namespace cli {

void PrintError(std::string_view command, std::string_view message) {
  const std::string shown = text::EscapeControlCharacters(message);
  // The command is a view with no promised NUL at its end, so its length is passed as the
  // precision.
  std::fprintf(stderr, "selvarqr %.*s: %s\n", static_cast<int>(command.size()), command.data(),
               shown.c_str());
}

std::string CharacterNames(const std::u32string& characters) {
  std::string names;
  for (const char32_t character : characters) {
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(character));
    std::u16string utf16;
    if (character < 0x10000) {
      utf16 += static_cast<char16_t>(character);
    } else {
      // EncodeUtf8 takes UTF-16, so a character from U+10000 up is split into a surrogate pair:
      // U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
      utf16 += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
    }
    if (!names.empty()) names += ", ";
    names += std::string(number) + " '" + text::EncodeUtf8(utf16) + "'";
  }
  return names;
}

void WarnMissingCharacters(std::string_view command, const std::u32string& missing) {
  if (missing.empty()) return;
  PrintError(command, "warning: no installed font has " + CharacterNames(missing) +
                          " of the caption, drawn as a box");
}

std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace cli
