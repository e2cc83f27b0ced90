#pragma once
// How many bytes a symbol holds when the whole text is one byte-mode segment.

#include "qr/qr_code_symbol.h"

namespace qr {

// The largest payload, in bytes, of a version 1..40 symbol at level in byte mode: its data
// codewords x 8, less the 4-bit mode indicator and the version's count-field width, in whole bytes.
int ByteModeCapacity(int version, TQRCodeLevel level = qrLevelL);

// The largest of them, that of version 40 (2953 bytes at level L).
int MaxByteModeCapacity(TQRCodeLevel level = qrLevelL);

}  // namespace qr
