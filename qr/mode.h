#pragma once
// Segment modes with their 4-bit indicators and character-count field widths. Only numeric,
// alphanumeric and byte segments are ever written, a byte segment after an ECI designator when
// asked; the other modes exist in the tables only.

#include <cstdint>

namespace qr {

class TVersion;

enum TMode : std::uint8_t {
  qmTerminator = 0,
  qmNumeric = 1,
  qmAlphanumeric = 2,
  qmStructuredAppend = 3,
  qmByte = 4,
  qmECI = 5,
  qmKanji = 6,
  qmFNC1FirstPosition = 7,
  qmFNC1SecondPosition = 8,
  qmHanzi = 9,
};

// The mode indicator of ISO/IEC 18004, 0 to 15.
int ModeIndicator(TMode mode);
// Width in bits of the character-count field for versions 1-9, 10-26 or 27-40; 0 for a mode
// without a count field.
int CountFieldWidth(TMode mode, const TVersion& version);
int CountFieldWidth(TMode mode, int versionNumber);

}  // namespace qr
