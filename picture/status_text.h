#pragma once
// The text of the main window's second status-bar panel, shown after every preview.

#include <cstddef>
#include <string>

#include "qr/qr_code_symbol.h"

namespace picture {

// For a text shown as a version 1..40 symbol: the version and the share of its byte capacity
// (level L) that the text's UTF-8 bytes take. For version 0 (the text fits no symbol): that it is
// too long, with its byte count against the largest capacity.
std::u16string StatusText(const std::u16string& text, int version);
// The same for a symbol made with options; when they are not the defaults, the capacity is that
// of the level used (raised or not) and of the ECI designator when written, and the text goes on
// with the level ("· Nível Q") and "· ECI" when the designator is written.
std::u16string StatusText(const std::u16string& text, int version,
                          const qr::TSymbolOptions& options);

// The too-long note of StatusText for a text of bytes UTF-8 bytes against capacity.
std::u16string TooLongText(std::size_t bytes, std::size_t capacity);

}  // namespace picture
