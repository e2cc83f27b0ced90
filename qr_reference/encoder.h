#pragma once
// The encoding pipeline, step by step as its named operations: one text becomes one symbol record.
// This is the plain reference path; EncodeToGrid computes the same grids by faster means and a test
// holds the two together. One encoder serves one symbol.
//
// The steps live in files named after their concern: data segments and padding in
// data_segments.cpp, blocks and error correction in block_interleaving.cpp, the mask choice and its
// penalty rules in mask_penalty.cpp, the driver in encoder.cpp.

#include <string>

#include "qr/bit_array.h"
#include "qr/byte_matrix.h"
#include "qr/error_correction_level.h"
#include "qr/mode.h"
#include "qr/qr_code_symbol.h"
#include "qr/version.h"
#include "qr_reference/qr_code.h"

namespace qr {

class TEncoder {
 public:
  // Set by any step that fails; never cleared. The pipeline does not stop on it.
  bool EncoderError() const { return FEncoderError; }

  // Encodes the whole text as one segment into record (which must be fresh): mode, level copy,
  // version, mask and matrix. When no version holds the data the record gets no matrix. With
  // boostLevel the level is raised as far as the version chosen at level holds the data; with
  // utf8Eci a UTF-8 byte segment of a text that is not ASCII only gets the UTF-8 ECI first.
  void BuildSymbol(const std::u16string& text, TQRCodeEncoding encoding, TQRCode& record,
                   const TErrorCorrectionLevel& level, bool boostLevel = false,
                   bool utf8Eci = false);

  // Steps of the pipeline, public so each can be tested. The mode is chosen as in mode_choice.h.

  void AppendPayload(const std::u16string& text, TMode mode, TQRCodeEncoding encoding,
                     TBitArray& bits);
  // Numeric mode: groups of three digits in 10 bits, a last two in 7, a last one in 4.
  static void AppendDigitGroups(const std::u16string& text, TBitArray& bits);
  // Alphanumeric mode: pairs in 11 bits, a last one in 6. A character without a value sets the
  // error and stops, keeping the bits so far.
  void AppendCharPairs(const std::u16string& text, TBitArray& bits);
  // Byte mode: ISO-8859-1 one byte per character; qrUTF8NoBOM EF BB BF then UTF-8; qrUTF8BOM
  // UTF-8 alone.
  static void AppendOctets(const std::u16string& text, TBitArray& bits, TQRCodeEncoding encoding);
  static void AppendModeIndicator(TMode mode, TBitArray& bits);
  // The ECI mode indicator 0111, then designator (below 128) in one byte 0bbbbbbb.
  static void AppendEciDesignator(int designator, TBitArray& bits);
  // The highest level from level up whose data codewords in version hold numBits.
  static TErrorCorrectionLevel BoostedLevel(const TVersion& version,
                                            const TErrorCorrectionLevel& level, int numBits);
  // Appends count in the mode's count field width for that version; a count too large for the
  // field sets the error and appends nothing.
  void AppendCharCount(int count, int versionNumber, TMode mode, TBitArray& bits);
  // Terminator (up to four zero bits), zero bits to a byte boundary, then pad codewords EC 11 EC
  // ... up to numDataBytes. Bits beyond the capacity set the error and stay unchanged.
  void CloseAndPad(int numDataBytes, TBitArray& bits);
  // Cuts the data codewords into the version's blocks, adds each block's error correction and
  // appends everything to result in the interleaved order of the symbol.
  void InterleaveBlocks(const TBitArray& bits, int numTotalBytes, int numDataBytes, int numRSBlocks,
                        TBitArray& result);
  // Data and error-correction codeword counts of block blockID; outputs untouched (and the error
  // set) for a block that does not exist.
  void BlockSizes(int numTotalBytes, int numDataBytes, int numRSBlocks, int blockID,
                  int& numDataBytesInBlock, int& numECBytesInBlock);
  static TByteArray ComputeECBytes(const TByteArray& dataBytes, int numECBytes);
  // Lays the symbol out with each mask on matrix and returns the first mask of lowest penalty.
  static int SelectMask(const TBitArray& bits, const TErrorCorrectionLevel& level, int version,
                        TByteMatrix& matrix);
  static int MaskPenalty(const TByteMatrix& matrix);
  // Rule 1: runs of five or more equal cells along the rows and along the columns.
  static int RunPenalty(const TByteMatrix& matrix);
  static int RunPenaltyOneWay(const TByteMatrix& matrix, bool horizontal);
  // Rule 2: 2 x 2 blocks of one colour, overlapping blocks counted separately.
  static int BlockPenalty(const TByteMatrix& matrix);
  // Rule 3: 1 0 1 1 1 0 1 with four light cells inside the symbol before or after it.
  static int FinderLikePenalty(const TByteMatrix& matrix);
  // Rule 4 as this system scores it: 1 below 25 % or above 75 % dark cells, else 0.
  static int BalancePenalty(const TByteMatrix& matrix);

 private:
  bool FEncoderError = false;
};

}  // namespace qr
