#pragma once
// The UTF-8 form of a UTF-16 text, as byte-mode segments carry it.

#include <string_view>

#include "qr/bit_array.h"

namespace qr {

// Appends the UTF-8 bytes of text to out. A surrogate pair becomes one four-byte sequence; a lone
// surrogate (a high one not followed by a low one, or a low one on its own) becomes U+FFFD, EF BF
// BD, as every UTF-8 encoder that must not fail does.
void AppendUtf8(std::u16string_view text, TByteArray& out);

}  // namespace qr
