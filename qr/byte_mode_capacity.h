#pragma once
// How many bytes a symbol holds when the whole text is one byte-mode segment.

#include "qr/qr_code_symbol.h"

namespace qr {

// The largest payload, in bytes, of a version 1..40 symbol at level in byte mode: its data
// codewords x 8, less the 4-bit mode indicator and the version's count-field width (and the 12 bits
// of the UTF-8 ECI designator with eci), in whole bytes.
int ByteModeCapacity(int version, TQRCodeLevel level = qrLevelL, bool eci = false);

// The largest of them, that of version 40 (2953 bytes at level L, 2952 with the ECI).
int MaxByteModeCapacity(TQRCodeLevel level = qrLevelL, bool eci = false);

}  // namespace qr
