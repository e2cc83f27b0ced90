/*
 * Turns text into the data codewords of the smallest version that holds it. The mode is picked
 * first and the text filtered for it; the payload's bit length is then computed before a bit is
 * written, since version, count width and level depend on it. Only after that does the bit writer
 * put out the optional ECI header, mode, count, payload, terminator and padding, in that order.
 */
#include "qr/data_codewords.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "qr/mode.h"
#include "qr/mode_choice.h"
#include "qr/utf8_form.h"
#include "qr/version_table.h"

namespace qr {
namespace {

constexpr int kModeIndicatorLength = 4;
constexpr int kEciDesignatorLength = 8;  // one byte, for designators below 128
constexpr int kMaxTerminatorLength = 4;
constexpr std::uint8_t kPadCodewords[2] = {0xEC, 0x11};
constexpr std::uint8_t kUtf8ByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

// Appends values most significant bit first, a byte at a time.
class TBitWriter {
 public:
  explicit TBitWriter(int capacityBytes) { FBytes.reserve(capacityBytes); }

  void Put(std::uint32_t value, int numBits) {
    // Bits already written stay above the pending ones and shift out in time, which does no harm.
    // numBits must stay below 32, or the shift of 1u is undefined.
    FAccumulator = (FAccumulator << numBits) | (value & ((1u << numBits) - 1));
    FPending += numBits;
    while (FPending >= 8) {
      FPending -= 8;
      FBytes.push_back(static_cast<std::uint8_t>(FAccumulator >> FPending));
    }
  }
  int Size() const { return 8 * static_cast<int>(FBytes.size()) + FPending; }
  // Zero bits up to the next byte boundary.
  void Align() {
    if (FPending > 0) Put(0, 8 - FPending);
  }
  // Leaves out pending bits, so Align comes first.
  TByteArray Take() { return std::move(FBytes); }

 private:
  TByteArray FBytes;
  std::uint64_t FAccumulator = 0;
  int FPending = 0;  // bits in the accumulator not yet written as a byte
};

// Returns 0 when no version is large enough. A part byte takes a whole codeword: 145 bits need 19.
int SmallestVersionHolding(int numBits, TQRCodeLevel level) {
  const int needed = (numBits + 7) / 8;
  for (int version = kMinVersion; version <= kMaxVersion; ++version) {
    if (needed <= DataCapacity(version, level)) return version;
  }
  return 0;
}

// Must agree bit for bit with what PutPayload writes, as the version is chosen from it. Eight
// digits take 10 x 2 + 7 = 27 bits.
int PayloadBits(TMode mode, const std::u16string& filtered, const TByteArray& octets) {
  const int n = static_cast<int>(filtered.size());
  switch (mode) {
    case qmNumeric:
      return 10 * (n / 3) + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
    case qmAlphanumeric:
      return 11 * (n / 2) + 6 * (n % 2);
    default:
      return 8 * static_cast<int>(octets.size());
  }
}

void PutPayload(TMode mode, const std::u16string& filtered, const TByteArray& octets,
                TBitWriter& writer) {
  const auto digit = [&](std::size_t i) { return static_cast<std::uint32_t>(filtered[i] - u'0'); };
  const auto value = [&](std::size_t i) {
    return static_cast<std::uint32_t>(AlnumValue(filtered[i]));
  };
  const std::size_t n = filtered.size();
  if (mode == qmNumeric) {
    std::size_t i = 0;
    // 12345 becomes 123 in 10 bits and 45 in 7; the largest groups, 999, 99 and 9, fit 10, 7 and 4
    // bits.
    for (; i + 3 <= n; i += 3) writer.Put(digit(i) * 100 + digit(i + 1) * 10 + digit(i + 2), 10);
    if (n - i == 2) writer.Put(digit(i) * 10 + digit(i + 1), 7);
    if (n - i == 1) writer.Put(digit(i), 4);
  } else if (mode == qmAlphanumeric) {
    std::size_t i = 0;
    // The largest pair, 45 x 44 + 44 = 2024, fits 11 bits.
    for (; i + 2 <= n; i += 2) writer.Put(45 * value(i) + value(i + 1), 11);
    if (i < n) writer.Put(value(i), 6);
  } else {
    for (std::uint8_t byte : octets) writer.Put(byte, 8);
  }
}

}  // namespace

int DataCapacity(int version, TQRCodeLevel level) {
  // version must lie between kMinVersion and kMaxVersion, as it indexes the table directly.
  const TVersionRow& row = kVersionTable[version - 1];
  const TLevelBlocksRow& blocks = row.Levels[level];
  return row.TotalCodewords -
         blocks.EcCodewordsPerBlock * (blocks.Groups[0].Count + blocks.Groups[1].Count);
}

std::optional<TDataCodewords> BuildDataCodewords(const std::u16string& text,
                                                 TQRCodeEncoding encoding,
                                                 const TSymbolOptions& options) {
  TQRCodeLevel level = options.Level;
  const TMode mode = PickMode(text, encoding);
  const std::u16string filtered = KeepEncodableChars(text, mode, encoding);
  TByteArray octets;
  if (mode == qmByte) {
    if (encoding == qrISO88591) {
      octets.reserve(filtered.size());
      for (char16_t c : filtered) octets.push_back(static_cast<std::uint8_t>(c));
    } else {
      if (encoding == qrUTF8NoBOM)
        octets.assign(std::begin(kUtf8ByteOrderMark), std::end(kUtf8ByteOrderMark));
      AppendUtf8(filtered, octets);
    }
  }
  const bool eci = WritesUtf8Eci(filtered, mode, encoding, options.Utf8Eci);
  // The count field is left out because its width depends on the version still to be chosen.
  const int headerBits =
      kModeIndicatorLength + (eci ? kModeIndicatorLength + kEciDesignatorLength : 0);
  const int payloadBits = PayloadBits(mode, filtered, octets);

  // Chosen twice, like the reference: with version 1's count width, then with the first choice's.
  const int first =
      SmallestVersionHolding(CountFieldWidth(mode, 1) + headerBits + payloadBits, level);
  if (first == 0) return std::nullopt;
  // The count field may widen with the version: 231 bytes at level L outgrow version 9 even with
  // an 8-bit count, and version 10 is then checked with its own 16 bits.
  const int version =
      SmallestVersionHolding(CountFieldWidth(mode, first) + headerBits + payloadBits, level);
  if (version == 0) return std::nullopt;
  if (options.BoostLevel) {
    const int neededBytes = (headerBits + CountFieldWidth(mode, version) + payloadBits + 7) / 8;
    // Raises the level while the version stays fixed, so the symbol does not grow.
    while (level < qrLevelH &&
           neededBytes <= DataCapacity(version, static_cast<TQRCodeLevel>(level + 1))) {
      level = static_cast<TQRCodeLevel>(level + 1);
    }
  }

  const int capacityBytes = DataCapacity(version, level);
  const int capacityBits = 8 * capacityBytes;
  const int width = CountFieldWidth(mode, version);
  // Byte mode counts octets, so a character of several UTF-8 bytes counts once for each.
  const int count =
      mode == qmByte ? static_cast<int>(octets.size()) : static_cast<int>(filtered.size());
  // The version chosen holds the count and the data with its own count width at the level: its
  // capacity exceeds the next smaller one's by far more than the widths ever grow.
  assert(count <= (1 << width) - 1);
  assert(headerBits + width + payloadBits <= capacityBits);

  TBitWriter writer(capacityBytes);
  if (eci) {
    writer.Put(ModeIndicator(qmECI), kModeIndicatorLength);
    writer.Put(kUtf8EciDesignator, kEciDesignatorLength);
  }
  writer.Put(ModeIndicator(mode), kModeIndicatorLength);
  writer.Put(count, width);
  PutPayload(mode, filtered, octets, writer);
  // Shorter when the data nearly fills the symbol: 25 alphanumeric characters in version 1 at
  // level L take 151 of 152 bits, leaving 1.
  const int terminator = std::min(kMaxTerminatorLength, capacityBits - writer.Size());
  writer.Put(0, terminator);
  writer.Align();
  // From a byte boundary, steps of 8 bits reach the capacity exactly; the two pad codewords
  // alternate, starting with the first.
  for (int i = 0; writer.Size() < capacityBits; ++i) writer.Put(kPadCodewords[i % 2], 8);
  return TDataCodewords{version, level, eci, writer.Take()};
}

}  // namespace qr
