/*
 * Tests and small conversions of field values, done on the bytes of their UTF-8. The Check
 * functions throw at the first rule broken and otherwise return nothing; the others return a
 * result and leave any refusal to the caller.
 */
#include "content/field_checks.h"

#include <algorithm>

#include "content/content_error.h"
#include "text/control_characters.h"
#include "text/utf8.h"

namespace content {

std::size_t CharacterCount(std::string_view value) {
  return static_cast<std::size_t>(std::count_if(value.begin(), value.end(), [](char c) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so each character counts once, by
    // its first byte: "não" is 4 bytes but 3 characters.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void CheckText(std::string_view field, std::string_view value, std::size_t maxCharacters,
               bool lineBreaks) {
  // Comes first because CharacterCount is right only for well-formed UTF-8.
  if (!text::IsWellFormedUtf8(value)) {
    throw TContentError(field, "not valid UTF-8", "não é UTF-8 válido");
  }
  for (const char c : value) {
    if (lineBreaks && (c == '\n' || c == '\r')) continue;
    if (text::IsControlCharacter(static_cast<unsigned char>(c))) {
      throw TContentError(field,
                          lineBreaks ? "holds a control character"
                                     : "holds a line break or another control character",
                          lineBreaks ? "tem um carácter de controlo"
                                     : "tem uma quebra de linha ou outro carácter de controlo");
    }
  }
  const std::size_t count = CharacterCount(value);
  if (count > maxCharacters) {
    const std::string most = std::to_string(maxCharacters);
    throw TContentError(field,
                        "longer than " + most + " characters (" + std::to_string(count) + ")",
                        "tem mais de " + most + " caracteres (" + std::to_string(count) + ")");
  }
}

void CheckGiven(std::string_view field, std::string_view value) {
  // npos covers both the empty value and one of spaces only. A tab counts as content here.
  if (value.find_first_not_of(' ') == std::string_view::npos) {
    throw TContentError(field, "must not be empty", "não pode ficar vazio");
  }
}

std::string WithoutSpaces(std::string_view value) {
  std::string kept;
  // Drops the ASCII space only; tabs and no-break spaces stay.
  std::copy_if(value.begin(), value.end(), std::back_inserter(kept),
               [](char c) { return c != ' '; });
  return kept;
}

std::string UpperCase(std::string_view value) {
  std::string upper(value);
  // In ASCII a small letter is 32 above its capital. The bytes of a multi-byte character lie
  // outside a to z, so they pass unchanged.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return upper;
}

bool IsHex(std::string_view value) {
  return !value.empty() && value.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

}  // namespace content
