#pragma once
// One Reed-Solomon block of a symbol: its data codewords and their error-correction codewords.

#include <utility>

#include "qr/bit_array.h"

namespace qr {

class TBlockPair {
 public:
  TBlockPair(TByteArray dataBytes, TByteArray errorCorrectionBytes)
      : FDataBytes(std::move(dataBytes)), FErrorCorrectionBytes(std::move(errorCorrectionBytes)) {}
  const TByteArray& GetDataBytes() const { return FDataBytes; }
  const TByteArray& GetErrorCorrectionBytes() const { return FErrorCorrectionBytes; }

 private:
  TByteArray FDataBytes;
  TByteArray FErrorCorrectionBytes;
};

}  // namespace qr
