#pragma once
// Record of one encoded symbol: mode, level, version, mask, sizes and the finished matrix. Every
// integer field reads -1 until it is set.

#include <optional>
#include <utility>

#include "qr/byte_matrix.h"
#include "qr/error_correction_level.h"
#include "qr/mode.h"

namespace qr {

class TQRCode {
 public:
  TQRCode() = default;

  bool QRCodeError() const { return FQRCodeError; }
  TMode Mode() const { return FMode; }
  void SetMode(TMode value) { FMode = value; }
  int Version() const { return FVersion; }
  void SetVersion(int value) { FVersion = value; }
  int NumDataBytes() const { return FNumDataBytes; }
  int NumTotalBytes() const { return FNumTotalBytes; }
  int NumECBytes() const { return FNumECBytes; }
  int NumRSBlocks() const { return FNumRSBlocks; }
  int MatrixWidth() const { return FMatrixWidth; }
  int MaskPattern() const { return FMaskPattern; }
  void SetMaskPattern(int value) { FMaskPattern = value; }
  // The record's own copy of the level, none until SetECLevel.
  const std::optional<TErrorCorrectionLevel>& ECLevel() const { return FECLevel; }
  // The finished symbol, none until SetMatrix.
  const std::optional<TByteMatrix>& Matrix() const { return FMatrix; }

  // The matrix cell's value; one that is neither 0 nor 1 sets QRCodeError and is returned as is.
  // Without a matrix: -1, and the flag is set.
  int At(int x, int y);
  bool IsValid() const;
  static bool IsValidMaskPattern(int maskPattern) { return maskPattern >= 0 && maskPattern <= 7; }
  void SetMatrix(TByteMatrix newMatrix) { FMatrix = std::move(newMatrix); }
  // Keeps a copy; the caller keeps its own level.
  void SetECLevel(const TErrorCorrectionLevel& newECLevel) { FECLevel = newECLevel; }
  void SetAll(int versionNum, int numBytes, int numDataBytes, int numRSBlocks, int numECBytes,
              int matrixWidth);

 private:
  TMode FMode = qmTerminator;
  std::optional<TErrorCorrectionLevel> FECLevel;
  int FVersion = -1;
  int FMatrixWidth = -1;
  int FMaskPattern = -1;
  int FNumTotalBytes = -1;
  int FNumDataBytes = -1;
  int FNumECBytes = -1;
  int FNumRSBlocks = -1;
  std::optional<TByteMatrix> FMatrix;
  bool FQRCodeError = false;
};

}  // namespace qr
