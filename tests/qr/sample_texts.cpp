/*
 * Builds texts that need a chosen QR version, paired with the bytes a reader must return.
 * SampleForVersion draws a random text and cuts it by measuring prefixes with PayloadOf, whereas
 * LongestText computes its length from the count widths, bit costs and published capacities kept
 * here. Both take the expected bytes from PayloadOf. The random generator belongs to the caller
 * and advances with each draw, so the order of calls decides which samples come out.
 */
#include "sample_texts.h"

#include "qr/data_codewords.h"
#include "qr/mode.h"
#include "qr/mode_choice.h"
#include "qr_reference/encoder.h"

namespace qr::samples {
namespace {

const std::u16string kDigits = u"0123456789";
const std::u16string kAlphanumeric = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
const std::u16string kLatin1 = u"abcxyzABC 0189.,;!?-_ãçéíõúÇÃ«»°§ÿ\u00A0";
// None of these exists in ISO-8859-1.
const std::u16string kWide = u"€漢字ŁőЖж“”";
// Characters that neither numeric nor alphanumeric mode can hold.
const std::u16string kDropped = u"ab#@ç€";

struct TPayload {
  std::string bytes;  // what a reader returns
  int bits;           // mode indicator, count field and payload at the given version
};

// Follows the encoder's own steps: pick the mode, drop what it cannot hold, append the payload.
// Ten digits at version 1 measure 4 + 10 + 34 = 48 bits. The version matters only through the
// width of the count field.
TPayload PayloadOf(const std::u16string& text, TQRCodeEncoding encoding, int version) {
  const TMode mode = PickMode(text, encoding);
  const std::u16string kept = KeepEncodableChars(text, mode, encoding);
  TBitArray bits;
  TEncoder encoder;
  encoder.AppendPayload(kept, mode, encoding, bits);
  TPayload payload{{}, 4 + CountFieldWidth(mode, version) + bits.GetSize()};
  if (mode == qmByte) {
    // Read back from the bit array, because the conversion to bytes happens in AppendPayload.
    TByteArray bytes(bits.GetSizeInBytes());
    bits.ToBytes(0, bytes, 0, bits.GetSizeInBytes());
    payload.bytes.assign(bytes.begin(), bytes.end());
  } else {
    // The characters kept here are ASCII digits, letters and signs, so narrowing them to char
    // loses nothing.
    payload.bytes.assign(kept.begin(), kept.end());
  }
  return payload;
}

void Append(std::u16string& text, const std::u16string& set, std::mt19937& random) {
  text.push_back(set[random() % set.size()]);
}

// A random text of the kind the encoding is meant for, long enough to need more than `bits` bits.
// For qrAuto the kind is drawn too, and the first character fixes the mode for every prefix.
std::u16string LongText(TQRCodeEncoding encoding, int bits, std::mt19937& random) {
  // Digits take 10 bits per 3, and one character in six is dropped; nothing else is cheaper.
  const std::size_t length = static_cast<std::size_t>(bits) * 2 / 5 + 8;
  std::u16string text;
  // Drawn for qrAuto alone; other encodings get -1 and start with an empty text. Kind 0 also
  // starts empty and stays all digits.
  int kind = encoding == qrAuto ? static_cast<int>(random() % 4) : -1;
  if (kind == 1) text = u"A";
  if (kind == 2) text = u"a";
  if (kind == 3) text = u"€";
  // For 152 bits the length is 60 + 8 = 68; about 57 of those characters are digits, worth some
  // 189 bits.
  while (text.size() < length) {
    switch (encoding) {
      case qrNumeric:
        Append(text, random() % 6 == 0 ? kDropped : kDigits, random);
        break;
      case qrAlphanumeric:
        Append(text, random() % 6 == 0 ? kDropped : kAlphanumeric, random);
        break;
      case qrISO88591:
        Append(text, random() % 8 == 0 ? kWide : kLatin1, random);
        break;
      case qrAuto:
        // Kinds 2 and 3 share the Latin-1 set; only kind 3 mixes in wider characters.
        Append(text, kind == 0 ? kDigits : kind == 1 ? kAlphanumeric : kLatin1, random);
        if (kind == 3 && random() % 4 == 0) Append(text, kWide, random);
        break;
      default:
        if (random() % 10 == 0) {
          // Adds two UTF-16 units at once, so a prefix may end between them and the text may
          // exceed length by one.
          text += u"\U0001F600";  // a surrogate pair, one four-byte sequence
        } else {
          Append(text, random() % 3 == 0 ? kWide : kLatin1, random);
        }
        break;
    }
  }
  return text;
}

// Each version is measured with its own count field. 230 bytes take 1860 bits at version 10, more
// than the 1856 of version 9, but only 1852 at version 9, so they do not need version 10. Version
// 1 has no smaller one to try.
bool NeedsExactly(const std::u16string& text, TQRCodeEncoding encoding, int version) {
  const bool fits = PayloadOf(text, encoding, version).bits <= 8 * DataCapacityAtLevelL(version);
  const bool tooBigBefore = version == 1 || PayloadOf(text, encoding, version - 1).bits >
                                                8 * DataCapacityAtLevelL(version - 1);
  return fits && tooBigBefore;
}

// Character-count field widths of ISO/IEC 18004 for versions 1-9, 10-26 and 27-40.
int CountWidth(TQRCodeEncoding encoding, int version) {
  const int range = version <= 9 ? 0 : version <= 26 ? 1 : 2;
  // In this function kAlphanumeric is the table of widths and hides the text of the same name.
  // qrAuto stands for digits, as in kFillingKinds.
  constexpr int kNumeric[] = {10, 12, 14}, kAlphanumeric[] = {9, 11, 13}, kByte[] = {8, 16, 16};
  if (encoding == qrAuto) return kNumeric[range];
  return encoding == qrAlphanumeric ? kAlphanumeric[range] : kByte[range];
}

// Bits of n characters (bytes, in byte mode) of a text of the kind.
int PayloadBits(TQRCodeEncoding encoding, int n) {
  // Three digits take 10 bits, two left over 7 and one 4: ten digits take 30 + 4 = 34.
  if (encoding == qrAuto) return 10 * (n / 3) + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
  if (encoding == qrAlphanumeric) return 11 * (n / 2) + 6 * (n % 2);
  return 8 * n;
}

// The UTF-8 text of exactly the given bytes: a piece of one- and two-byte characters repeated,
// ASCII letters at the end.
std::u16string Utf8TextOfBytes(int bytes) {
  const std::u16string piece = u"ação, QR é ";  // 14 bytes
  // Must equal the UTF-8 length of piece, or the result misses the requested size. For 30 bytes
  // the text is two pieces and "zz".
  constexpr int kPieceBytes = 14;
  std::u16string text;
  for (; bytes >= kPieceBytes; bytes -= kPieceBytes) text += piece;
  text.append(static_cast<std::size_t>(bytes), u'z');
  return text;
}

}  // namespace

// LongestText indexes the columns with TQRCodeLevel itself, so their order must match the enum's
// values.
const int kPublishedDataCodewords[40][4] = {
    {19, 16, 13, 9},           // 1
    {34, 28, 22, 16},          // 2
    {55, 44, 34, 26},          // 3
    {80, 64, 48, 36},          // 4
    {108, 86, 62, 46},         // 5
    {136, 108, 76, 60},        // 6
    {156, 124, 88, 66},        // 7
    {194, 154, 110, 86},       // 8
    {232, 182, 132, 100},      // 9
    {274, 216, 154, 122},      // 10
    {324, 254, 180, 140},      // 11
    {370, 290, 206, 158},      // 12
    {428, 334, 244, 180},      // 13
    {461, 365, 261, 197},      // 14
    {523, 415, 295, 223},      // 15
    {589, 453, 325, 253},      // 16
    {647, 507, 367, 283},      // 17
    {721, 563, 397, 313},      // 18
    {795, 627, 445, 341},      // 19
    {861, 669, 485, 385},      // 20
    {932, 714, 512, 406},      // 21
    {1006, 782, 568, 442},     // 22
    {1094, 860, 614, 464},     // 23
    {1174, 914, 664, 514},     // 24
    {1276, 1000, 718, 538},    // 25
    {1370, 1062, 754, 596},    // 26
    {1468, 1128, 808, 628},    // 27
    {1531, 1193, 871, 661},    // 28
    {1631, 1267, 911, 701},    // 29
    {1735, 1373, 985, 745},    // 30
    {1843, 1455, 1033, 793},   // 31
    {1955, 1541, 1115, 845},   // 32
    {2071, 1631, 1171, 901},   // 33
    {2191, 1725, 1231, 961},   // 34
    {2306, 1812, 1286, 986},   // 35
    {2434, 1914, 1354, 1054},  // 36
    {2566, 1992, 1426, 1096},  // 37
    {2702, 2102, 1502, 1142},  // 38
    {2812, 2216, 1582, 1222},  // 39
    {2956, 2334, 1666, 1276},  // 40
};

// CountWidth, PayloadBits and the switch in LongestText each branch on these encodings; a new kind
// needs its case in all three.
const TFillingKind kFillingKinds[4] = {{"digits", qrAuto},
                                       {"alphanumeric", qrAlphanumeric},
                                       {"ISO-8859-1 bytes", qrISO88591},
                                       {"UTF-8 bytes", qrUTF8BOM}};

TSample LongestText(const TFillingKind& kind, int version, TQRCodeLevel level) {
  const int capacity = 8 * kPublishedDataCodewords[version - 1][level];
  const int header = 4 + CountWidth(kind.encoding, version);
  // Looks one character ahead, so n stops at the last that fits. Digits at version 1, level L,
  // have 152 - 14 = 138 bits: 41 take 137, 42 would take 140.
  int n = 0;
  while (header + PayloadBits(kind.encoding, n + 1) <= capacity) ++n;
  std::u16string text;
  switch (kind.encoding) {
    case qrAuto:
      // 7 shares no factor with 10, so all digits turn up before any repeats; version 1 begins 1,
      // 8, 5, 2.
      for (int i = 0; i < n; ++i) text.push_back(kDigits[(i * 7 + version) % kDigits.size()]);
      break;
    case qrAlphanumeric:
      for (int i = 0; i < n; ++i)
        text.push_back(kAlphanumeric[(i * 11 + version) % kAlphanumeric.size()]);
      break;
    case qrISO88591:
      for (int i = 0; i < n; ++i) text.push_back(kLatin1[(i * 5 + version) % kLatin1.size()]);
      break;
    default:
      text = Utf8TextOfBytes(n);
      break;
  }
  return {text, PayloadOf(text, kind.encoding, version).bytes, version};
}

TSample SampleForVersion(TQRCodeEncoding encoding, int version, std::mt19937& random) {
  // The target falls between the previous capacity and this one: 153 to 272 bits for version 2.
  const int low = version == 1 ? 0 : 8 * DataCapacityAtLevelL(version - 1);
  const int high = 8 * DataCapacityAtLevelL(version);
  while (true) {
    const std::u16string text = LongText(encoding, high, random);
    const int target = low + 1 + static_cast<int>(random() % (high - low));
    // The longest prefix within the target; never cut a surrogate pair.
    std::size_t fits = 0;
    std::size_t tooLong = text.size() + 1;
    // Binary search: the prefix of length fits is within the target, the one of length tooLong is
    // not. The starting values, 0 and one past the whole text, are assumed and not measured. It
    // relies on the bit count not falling as the prefix grows, hence the fixed mode in LongText.
    while (tooLong - fits > 1) {
      const std::size_t middle = (fits + tooLong) / 2;
      if (PayloadOf(text.substr(0, middle), encoding, version).bits <= target) {
        fits = middle;
      } else {
        tooLong = middle;
      }
    }
    // A high surrogate at the end has lost its partner, so it is dropped too.
    if (fits > 0 && text[fits - 1] >= 0xD800 && text[fits - 1] <= 0xDBFF) --fits;
    const std::u16string prefix = text.substr(0, fits);
    // The cut can fall short of the version, for instance when the target is low + 1 and the next
    // character needs more bits; a new text and target are drawn then.
    if (!NeedsExactly(prefix, encoding, version)) continue;
    return {prefix, PayloadOf(prefix, encoding, version).bytes, version};
  }
}

}  // namespace qr::samples
