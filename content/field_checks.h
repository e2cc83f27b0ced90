#pragma once
// Checks that every builder makes of a field's value (UTF-8), each throwing TContentError that
// names the field.

#include <cstddef>
#include <string>
#include <string_view>

namespace content {

// The number of characters (code points) of well-formed UTF-8.
std::size_t CharacterCount(std::string_view value);

// Refuses value when it is not well-formed UTF-8, holds a control character (a line break is
// allowed when lineBreaks) or has more than maxCharacters characters.
void CheckText(std::string_view field, std::string_view value, std::size_t maxCharacters,
               bool lineBreaks = false);

// Refuses an empty value (or one of spaces only).
void CheckGiven(std::string_view field, std::string_view value);

// value without any space.
std::string WithoutSpaces(std::string_view value);

// value in upper case (ASCII letters only).
std::string UpperCase(std::string_view value);

// True for 0-9, A-F, a-f only (and at least one).
bool IsHex(std::string_view value);

}  // namespace content
