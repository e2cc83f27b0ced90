/*
 * Chooses a segment mode from the characters of a text and drops those the mode cannot carry.
 * PickMode has to run first, because it settles qrAuto in the caller's variable;
 * KeepEncodableChars and WritesUtf8Eci then read that settled encoding, the latter on the filtered
 * text.
 */
#include "qr/mode_choice.h"

#include <array>

namespace qr {
namespace {

constexpr int kMaxIso88591Code = 255;
constexpr int kMaxAsciiCode = 127;

// Values of the 45-character set of ISO/IEC 18004 by character code 0..95; -1 outside the set.
constexpr std::array<int, 96> kAlphanumericTable = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0x00
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0x10
    36, -1, -1, -1, 37, 38, -1, -1, -1, -1, 39, 40, -1, 41, 42, 43,  // 0x20: space $ % * + - . /
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  44, -1, -1, -1, -1, -1,  // 0x30: 0-9 :
    -1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,  // 0x40: A-O
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, -1, -1, -1, -1, -1,  // 0x50: P-Z
};

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

template <typename Predicate>
bool NonEmptyAndAll(const std::u16string& text, Predicate predicate) {
  // An empty text fails each test in PickMode and so ends in byte mode with qrUTF8NoBOM.
  if (text.empty()) return false;
  for (char16_t c : text) {
    if (!predicate(c)) return false;
  }
  return true;
}

}  // namespace

int AlnumValue(int code) {
  // The table ends at code 95, so lowercase letters, from 97 on, are refused here.
  if (code < 0 || code >= static_cast<int>(kAlphanumericTable.size())) return -1;
  return kAlphanumericTable[code];
}

TMode PickMode(const std::u16string& text, TQRCodeEncoding& encoding) {
  switch (encoding) {
    case qrNumeric:
      return qmNumeric;
    case qrAlphanumeric:
      return qmAlphanumeric;
    case qrAuto:
      break;
    default:
      return qmByte;
  }
  // Digits also pass the alphanumeric test, so this narrower and denser mode must be tried first.
  if (NonEmptyAndAll(text, IsDigit)) return qmNumeric;
  if (NonEmptyAndAll(text, [](char16_t c) { return AlnumValue(c) >= 0; })) return qmAlphanumeric;
  if (NonEmptyAndAll(text, [](char16_t c) { return c <= kMaxIso88591Code; })) {
    encoding = qrISO88591;
  } else {
    encoding = qrUTF8NoBOM;
  }
  return qmByte;
}

std::u16string KeepEncodableChars(const std::u16string& text, TMode mode,
                                  TQRCodeEncoding encoding) {
  std::u16string kept;
  kept.reserve(text.size());
  for (char16_t c : text) {
    bool keep = true;
    if (mode == qmNumeric) {
      keep = IsDigit(c);
    } else if (mode == qmAlphanumeric) {
      // The two UTF-8 encodings reach none of these branches and keep the whole text, surrogates
      // included.
      keep = AlnumValue(c) >= 0;
    } else if (encoding == qrISO88591) {
      keep = c <= kMaxIso88591Code;
    }
    if (keep) kept.push_back(c);
  }
  return kept;
}

bool WritesUtf8Eci(const std::u16string& filtered, TMode mode, TQRCodeEncoding encoding,
                   bool asked) {
  if (!asked || mode != qmByte || encoding == qrISO88591) return false;
  for (char16_t c : filtered) {
    if (c > kMaxAsciiCode) return true;
  }
  return false;
}

}  // namespace qr
