#pragma once
// Which segment mode carries a text, and which of its characters that mode can carry. Both encoder
// paths choose through these, so that the test holding the paths equal also holds their mode
// choice.

#include <string>

#include "qr/mode.h"
#include "qr/qr_code_symbol.h"

namespace qr {

// The segment mode for the text; qrAuto is settled to qrISO88591 or qrUTF8NoBOM when the text
// needs byte mode (always for the empty text).
TMode PickMode(const std::u16string& text, TQRCodeEncoding& encoding);
// The text without the characters that mode and encoding cannot carry, silently.
std::u16string KeepEncodableChars(const std::u16string& text, TMode mode, TQRCodeEncoding encoding);
// Whether a segment of filtered (the kept characters) in mode and the settled encoding gets the
// UTF-8 ECI designator when asked: a byte segment in UTF-8 of a text that is not ASCII only.
bool WritesUtf8Eci(const std::u16string& filtered, TMode mode, TQRCodeEncoding encoding,
                   bool asked);
// The ECI designator of UTF-8, written in one byte (0bbbbbbb) after the ECI mode indicator.
inline constexpr int kUtf8EciDesignator = 26;
// 0..44 in the alphanumeric character set, else -1.
int AlnumValue(int code);

}  // namespace qr
