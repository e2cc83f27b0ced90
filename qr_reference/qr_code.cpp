/*
 * Fills and checks the record of one symbol: SetAll stores the sizes unchecked, and IsValid later
 * tests them against each other and the matrix.
 */
#include "qr_reference/qr_code.h"

namespace qr {

int TQRCode::At(int x, int y) {
  const int value = FMatrix ? FMatrix->Get(x, y) : -1;
  if (value != 0 && value != 1) FQRCodeError = true;
  return value;
}

// The mode and QRCodeError play no part. Data and error-correction counts must add up: 19 and 7
// need a total of 26.
bool TQRCode::IsValid() const {
  return FECLevel.has_value() && FVersion != -1 && FMatrixWidth != -1 && FMaskPattern != -1 &&
         FNumTotalBytes != -1 && FNumDataBytes != -1 && FNumECBytes != -1 && FNumRSBlocks != -1 &&
         IsValidMaskPattern(FMaskPattern) && FNumDataBytes + FNumECBytes == FNumTotalBytes &&
         FMatrix.has_value() && FMatrix->Width() == FMatrixWidth &&
         FMatrix->Width() == FMatrix->Height();
}

void TQRCode::SetAll(int versionNum, int numBytes, int numDataBytes, int numRSBlocks,
                     int numECBytes, int matrixWidth) {
  FVersion = versionNum;
  FNumTotalBytes = numBytes;
  FNumDataBytes = numDataBytes;
  FNumRSBlocks = numRSBlocks;
  FNumECBytes = numECBytes;
  FMatrixWidth = matrixWidth;
}

}  // namespace qr
