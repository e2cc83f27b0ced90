// Data segment steps of TEncoder: payload, mode indicator, count field, and
// the closing of the data bits with terminator and pad codewords.

#include <array>

#include "qr/mode_choice.h"
#include "qr/utf8_form.h"
#include "qr/version.h"
#include "qr_reference/encoder.h"

namespace qr {
namespace {

constexpr int kModeIndicatorLength = 4;
constexpr int kEciDesignatorLength = 8;
constexpr int kMaxTerminatorLength = 4;
constexpr std::uint8_t kPadCodewords[2] = {0xEC, 0x11};  // 11101100, 00010001
constexpr std::array<std::uint8_t, 3> kUtf8ByteOrderMark = {0xEF, 0xBB, 0xBF};
// Each width holds the largest value of its group: 999 < 1024, 99 < 128 and 9 < 16.
constexpr int kDigitGroupLength = 10;  // three digits
constexpr int kDigitPairLength = 7;
constexpr int kDigitLength = 4;
constexpr int kCharPairLength = 11;
constexpr int kCharLength = 6;
// The largest pair, 44 * 45 + 44 = 2024, fits in 11 bits, and a single 44 in 6.
constexpr int kAlphanumericBase = 45;

}  // namespace

void TEncoder::AppendPayload(const std::u16string& text, TMode mode, TQRCodeEncoding encoding,
                             TBitArray& bits) {
  if (mode == qmNumeric) {
    AppendDigitGroups(text, bits);
  } else if (mode == qmAlphanumeric) {
    AppendCharPairs(text, bits);
  } else {
    AppendOctets(text, bits, encoding);
  }
}

// Expects digits only and does not check them. "01234" becomes 12 in ten bits and 34 in seven; the
// fixed widths preserve leading zeros.
void TEncoder::AppendDigitGroups(const std::u16string& text, TBitArray& bits) {
  const auto digit = [&](std::size_t i) { return static_cast<std::uint32_t>(text[i] - u'0'); };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t left = text.size() - i;
    if (left >= 3) {
      bits.AppendBits(digit(i) * 100 + digit(i + 1) * 10 + digit(i + 2), kDigitGroupLength);
      i += 3;
    } else if (left == 2) {
      bits.AppendBits(digit(i) * 10 + digit(i + 1), kDigitPairLength);
      i += 2;
    } else {
      bits.AppendBits(digit(i), kDigitLength);
      i += 1;
    }
  }
}

// "AB" has the values 10 and 11 and is written as 45 * 10 + 11 = 461. An unencodable character
// raises the error flag and stops, leaving the pairs already written in bits.
void TEncoder::AppendCharPairs(const std::u16string& text, TBitArray& bits) {
  std::size_t i = 0;
  while (i < text.size()) {
    const int a = AlnumValue(text[i]);
    if (a < 0) {
      FEncoderError = true;
      return;
    }
    if (i + 1 < text.size()) {
      const int b = AlnumValue(text[i + 1]);
      if (b < 0) {
        FEncoderError = true;
        return;
      }
      bits.AppendBits(kAlphanumericBase * a + b, kCharPairLength);
      i += 2;
    } else {
      bits.AppendBits(a, kCharLength);
      i += 1;
    }
  }
}

void TEncoder::AppendOctets(const std::u16string& text, TBitArray& bits, TQRCodeEncoding encoding) {
  TByteArray bytes;
  if (encoding == qrISO88591) {
    // Keeps the low byte of each unit, which equals the ISO 8859-1 code only for characters up to
    // U+00FF.
    for (char16_t c : text) bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
  } else {
    // Only an ECI designator, when asked, announces UTF-8; qrUTF8NoBOM puts a byte-order mark
    // first as well.
    if (encoding == qrUTF8NoBOM) bytes.assign(kUtf8ByteOrderMark.begin(), kUtf8ByteOrderMark.end());
    AppendUtf8(text, bytes);
  }
  for (std::uint8_t byte : bytes) bits.AppendBits(byte, 8);
}

void TEncoder::AppendModeIndicator(TMode mode, TBitArray& bits) {
  bits.AppendBits(ModeIndicator(mode), kModeIndicatorLength);
}

void TEncoder::AppendEciDesignator(int designator, TBitArray& bits) {
  AppendModeIndicator(qmECI, bits);
  // Eight bits suffice for the one-byte designator form, which covers values up to 127.
  bits.AppendBits(designator, kEciDesignatorLength);
}

// The version must be the one finally chosen, since it sets the width. An eight-bit field takes
// counts up to 255; a larger one raises the flag and writes nothing.
void TEncoder::AppendCharCount(int count, int versionNumber, TMode mode, TBitArray& bits) {
  const int width = CountFieldWidth(mode, *TVersion::GetVersionForNumber(versionNumber));
  if (count > (1 << width) - 1) {
    FEncoderError = true;
    return;
  }
  bits.AppendBits(count, width);
}

// For 19 codewords and 41 bits, the terminator brings the size to 45, zero bits to 48, and 13 pad
// codewords to 152.
void TEncoder::CloseAndPad(int numDataBytes, TBitArray& bits) {
  const int capacity = 8 * numDataBytes;
  if (bits.GetSize() > capacity) {
    FEncoderError = true;
    return;
  }
  // The terminator is cut short when the capacity is near: 150 bits of 152 get only two zeros.
  for (int i = 0; i < kMaxTerminatorLength && bits.GetSize() < capacity; ++i) bits.AppendBit(false);
  while (bits.GetSize() % 8 != 0) bits.AppendBit(false);
  // The size is now a multiple of 8, so the byte count is exact and the pads start on a codeword
  // boundary.
  const int padCount = numDataBytes - bits.GetSizeInBytes();
  for (int i = 0; i < padCount; ++i) bits.AppendBits(kPadCodewords[i % 2], 8);
  if (bits.GetSize() != capacity) FEncoderError = true;
}

}  // namespace qr
