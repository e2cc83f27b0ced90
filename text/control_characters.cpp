/*
 * Copies the bytes one at a time, putting four characters in place of a control character: 0x1B
 * becomes \x1b. Bytes from 0x80 up, as in UTF-8, pass unchanged.
 */
#include "text/control_characters.h"

namespace text {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace

std::string EscapeControlCharacters(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (!IsControlCharacter(code)) {
      shown += c;
      continue;
    }
    shown += "\\x";
    shown += kHexDigits[code >> 4];
    shown += kHexDigits[code & 0xF];
  }
  return shown;
}

}  // namespace text
