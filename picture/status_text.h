#pragma once
// The text of the main window's second status-bar panel, shown after every preview.

#include <cstddef>
#include <string>

namespace picture {

// For a text shown as a version 1..40 symbol: the version and the share of its byte capacity
// (level L) that the text's UTF-8 bytes take. For version 0 (the text fits no symbol): that it is
// too long, with its byte count against the largest capacity.
std::u16string StatusText(const std::u16string& text, int version);

// The too-long note of StatusText for a text of bytes UTF-8 bytes against capacity.
std::u16string TooLongText(std::size_t bytes, std::size_t capacity);

}  // namespace picture
