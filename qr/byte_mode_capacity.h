#pragma once
// How many bytes a symbol holds when the whole text is one byte-mode segment at level L.

namespace qr {

// The largest payload, in bytes, of a version 1..40 symbol at level L in byte mode: its data
// codewords x 8, less the 4-bit mode indicator and the version's count-field width, in whole bytes.
int ByteModeCapacity(int version);

// The largest of them, that of version 40.
int MaxByteModeCapacity();

}  // namespace qr
