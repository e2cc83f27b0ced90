#pragma once
// The production path's first half: from text and encoding straight to the version and its data
// codewords (mode indicator, count, payload, terminator, pad), written byte by byte instead of bit
// by bit. Same mode choice, filtering, two-step version choice and padding as TEncoder.

#include <optional>
#include <string>

#include "qr/bit_array.h"
#include "qr/qr_code_symbol.h"

namespace qr {

struct TDataCodewords {
  int Version;
  TQRCodeLevel Level;    // the level asked, or the one it was raised to
  bool Eci;              // the UTF-8 ECI designator comes first
  TByteArray Codewords;  // exactly the version's data codewords at Level
};

// None when no version holds the data at the level asked.
std::optional<TDataCodewords> BuildDataCodewords(const std::u16string& text,
                                                 TQRCodeEncoding encoding,
                                                 const TSymbolOptions& options = {});

// Data codewords of a version at level: at L, 19 for version 1 up to 2956 for version 40.
int DataCapacity(int version, TQRCodeLevel level);

// DataCapacity at level L, the window's level.
inline int DataCapacityAtLevelL(int version) {
  return DataCapacity(version, qrLevelL);
}

}  // namespace qr
