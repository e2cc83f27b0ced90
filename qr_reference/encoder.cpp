/*
 * Runs the whole encoding in sequence: mode and payload, version, level, data bits, interleaved
 * codewords, mask and final matrix. The payload is encoded first into its own bit array, because
 * its size decides the version, and the version decides the count field that stands before it.
 * Failures in the steps raise the shared FEncoderError flag; only the failure to find a version
 * ends the run early.
 */
#include "qr_reference/encoder.h"

#include <iterator>
#include <optional>

#include "qr/matrix_util.h"
#include "qr/mode_choice.h"
#include "qr/version.h"

namespace qr {

void TEncoder::BuildSymbol(const std::u16string& text, TQRCodeEncoding encoding, TQRCode& record,
                           const TErrorCorrectionLevel& askedLevel, bool boostLevel, bool utf8Eci) {
  TBitArray payloadBits;
  TBitArray headerBits;
  const TMode mode = PickMode(text, encoding);
  const std::u16string filtered = KeepEncodableChars(text, mode, encoding);
  AppendPayload(filtered, mode, encoding, payloadBits);
  // The ECI designator has to precede the mode indicator of the segment it describes.
  if (WritesUtf8Eci(filtered, mode, encoding, utf8Eci)) {
    AppendEciDesignator(kUtf8EciDesignator, headerBits);
  }
  AppendModeIndicator(mode, headerBits);

  // The count field's width depends on the version, so the version is chosen twice: first with the
  // width of version 1, then with the width of that first choice. The second choice is final.
  const int size1 = CountFieldWidth(mode, *TVersion::GetVersionForNumber(1)) +
                    headerBits.GetSize() + payloadBits.GetSize();
  const std::optional<TVersion> first = TVersion::ChooseVersion(size1, askedLevel);
  // Both early returns come before the record is written to, so it stays as the caller passed it.
  if (!first) {
    FEncoderError = true;
    return;
  }
  const int size2 = CountFieldWidth(mode, *first) + headerBits.GetSize() + payloadBits.GetSize();
  const std::optional<TVersion> version = TVersion::ChooseVersion(size2, askedLevel);
  if (!version) {
    FEncoderError = true;
    return;
  }
  // The final version may have a wider count field than the one measured before, so the size is
  // taken again for the boost.
  const int size3 = CountFieldWidth(mode, *version) + headerBits.GetSize() + payloadBits.GetSize();
  const TErrorCorrectionLevel level =
      boostLevel ? BoostedLevel(*version, askedLevel, size3) : askedLevel;

  TBitArray dataBits;
  TBitArray codewordBits;
  dataBits.AppendBitArray(headerBits);
  // Byte mode counts encoded bytes, not characters: one "é" in UTF-8 counts as 2, and a byte-order
  // mark adds 3.
  const int count =
      mode == qmByte ? payloadBits.GetSizeInBytes() : static_cast<int>(filtered.size());
  AppendCharCount(count, version->GetVersionNumber(), mode, dataBits);
  dataBits.AppendBitArray(payloadBits);
  const TECBlocks& blocks = version->GetECBlocksForLevel(level);
  const int numDataBytes = version->GetTotalCodewords() - blocks.GetTotalECCodewords();
  CloseAndPad(numDataBytes, dataBits);
  InterleaveBlocks(dataBits, version->GetTotalCodewords(), numDataBytes, blocks.GetNumBlocks(),
                   codewordBits);

  // The level, version and mask are stored first, because SelectMask and BuildMatrix read them
  // back from the record.
  record.SetECLevel(level);
  record.SetMode(mode);
  record.SetVersion(version->GetVersionNumber());
  const int dimension = version->GetDimensionForVersion();
  {
    // The scratch matrix ends up holding the trial of the last mask, whatever mask wins.
    TByteMatrix scratch(dimension, dimension);
    record.SetMaskPattern(SelectMask(codewordBits, level, record.Version(), scratch));
  }
  TByteMatrix matrix(dimension, dimension);
  TMatrixUtil util;
  util.BuildMatrix(codewordBits, *record.ECLevel(), record.Version(), record.MaskPattern(), matrix);
  record.SetMatrix(std::move(matrix));
}

// Raises the level as far as the data still fits without changing the version. In version 1, 100
// bits need 13 codewords: M offers 16 and Q 13, but H only 9, so Q is returned.
TErrorCorrectionLevel TEncoder::BoostedLevel(const TVersion& version,
                                             const TErrorCorrectionLevel& level, int numBits) {
  TErrorCorrectionLevel best = level;
  for (int ordinal = level.Ordinal() + 1; ordinal < std::ssize(kLevelBitsOfOrdinal); ++ordinal) {
    const TErrorCorrectionLevel higher(kLevelBitsOfOrdinal[ordinal]);
    const int numDataBytes =
        version.GetTotalCodewords() - version.GetECBlocksForLevel(higher).GetTotalECCodewords();
    // Capacity shrinks as the level rises, so the first level that is too small ends the search.
    if ((numBits + 7) / 8 > numDataBytes) break;
    best.Assign(higher);
  }
  return best;
}

}  // namespace qr
