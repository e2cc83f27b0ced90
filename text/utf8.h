#pragma once
// UTF-8 <-> UTF-16 conversions shared by the list files and the command line.

#include <optional>
#include <string>
#include <string_view>

namespace text {

// True when bytes are well-formed UTF-8 as RFC 3629 defines it (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsWellFormedUtf8(std::string_view bytes);

// Strict decoding: nullopt when the bytes are not well-formed UTF-8.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes);

// Lenient decoding onto text: each ill-formed sequence (its longest valid beginning, or one byte)
// becomes one U+FFFD. Unless atEnd, a sequence cut off by the end of bytes is left for the next
// call. Returns the number of bytes used.
std::size_t AppendUtf8Replacing(std::string_view bytes, bool atEnd, std::u16string& text);

// A lone surrogate has no UTF-8 form; it is written as U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

// EncodeUtf8(text).size(), without making the bytes.
std::size_t Utf8Length(std::u16string_view text);

}  // namespace text
