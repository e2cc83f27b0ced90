/*
 * Turns the indicator bits into a table index; unlisted values count as H.
 */
#include "qr/error_correction_level.h"

namespace qr {

int TErrorCorrectionLevel::Ordinal() const {
  switch (FBits) {
    case kLevelBitsL:
      return 0;
    case kLevelBitsM:
      return 1;
    case kLevelBitsQ:
      return 2;
    default:
      return 3;
  }
}

}  // namespace qr
