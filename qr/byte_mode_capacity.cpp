/*
 * Works out the byte-mode payload by subtracting the error correction codewords and then the
 * header bits from the version's total.
 */
#include "qr/byte_mode_capacity.h"

#include <cassert>
#include <optional>

#include "qr/error_correction_level.h"
#include "qr/mode.h"
#include "qr/version.h"
#include "qr/version_table.h"

namespace qr {
namespace {

constexpr int kBitsPerCodeword = 8;
constexpr int kModeIndicatorBits = 4;  // ISO/IEC 18004: every segment starts with 4 mode bits
constexpr int kEciDesignatorBits = 8;  // a designator below 128

}  // namespace

int ByteModeCapacity(int version, TQRCodeLevel level, bool eci) {
  const std::optional<qr::TVersion> symbol = qr::TVersion::GetVersionForNumber(version);
  // The version must be one the lookup knows, as symbol is read below without another check.
  assert(symbol.has_value());
  const qr::TErrorCorrectionLevel ecLevel(kLevelBitsOfOrdinal[level]);
  const int dataCodewords =
      symbol->GetTotalCodewords() - symbol->GetECBlocksForLevel(ecLevel).GetTotalECCodewords();
  const int payloadBits = dataCodewords * kBitsPerCodeword - kModeIndicatorBits -
                          qr::CountFieldWidth(qr::qmByte, *symbol) -
                          (eci ? kModeIndicatorBits + kEciDesignatorBits : 0);
  // Version 40 at level L: 2956 x 8 - 4 - 16 = 23628 bits, or 2953 whole bytes; the 12 ECI bits
  // leave 23616, exactly 2952.
  return payloadBits / kBitsPerCodeword;
}

int MaxByteModeCapacity(TQRCodeLevel level, bool eci) {
  return ByteModeCapacity(qr::kMaxVersion, level, eci);
}

}  // namespace qr
