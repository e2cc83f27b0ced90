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
const std::u16string kWide = u"€漢字ŁőЖж“”";
const std::u16string kDropped = u"ab#@ç€";

struct TPayload {
  std::string bytes;  // what a reader returns
  int bits;           // mode indicator, count field and payload at the given version
};

TPayload PayloadOf(const std::u16string& text, TQRCodeEncoding encoding, int version) {
  const TMode mode = PickMode(text, encoding);
  const std::u16string kept = KeepEncodableChars(text, mode, encoding);
  TBitArray bits;
  TEncoder encoder;
  encoder.AppendPayload(kept, mode, encoding, bits);
  TPayload payload{{}, 4 + CountFieldWidth(mode, version) + bits.GetSize()};
  if (mode == qmByte) {
    TByteArray bytes(bits.GetSizeInBytes());
    bits.ToBytes(0, bytes, 0, bits.GetSizeInBytes());
    payload.bytes.assign(bytes.begin(), bytes.end());
  } else {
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
  int kind = encoding == qrAuto ? static_cast<int>(random() % 4) : -1;
  if (kind == 1) text = u"A";
  if (kind == 2) text = u"a";
  if (kind == 3) text = u"€";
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
        Append(text, kind == 0 ? kDigits : kind == 1 ? kAlphanumeric : kLatin1, random);
        if (kind == 3 && random() % 4 == 0) Append(text, kWide, random);
        break;
      default:
        if (random() % 10 == 0) {
          text += u"\U0001F600";  // a surrogate pair, one four-byte sequence
        } else {
          Append(text, random() % 3 == 0 ? kWide : kLatin1, random);
        }
        break;
    }
  }
  return text;
}

bool NeedsExactly(const std::u16string& text, TQRCodeEncoding encoding, int version) {
  const bool fits = PayloadOf(text, encoding, version).bits <= 8 * DataCapacityAtLevelL(version);
  const bool tooBigBefore = version == 1 || PayloadOf(text, encoding, version - 1).bits >
                                                8 * DataCapacityAtLevelL(version - 1);
  return fits && tooBigBefore;
}

}  // namespace

TSample SampleForVersion(TQRCodeEncoding encoding, int version, std::mt19937& random) {
  const int low = version == 1 ? 0 : 8 * DataCapacityAtLevelL(version - 1);
  const int high = 8 * DataCapacityAtLevelL(version);
  while (true) {
    const std::u16string text = LongText(encoding, high, random);
    const int target = low + 1 + static_cast<int>(random() % (high - low));
    // The longest prefix within the target; never cut a surrogate pair.
    std::size_t fits = 0;
    std::size_t tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
      const std::size_t middle = (fits + tooLong) / 2;
      if (PayloadOf(text.substr(0, middle), encoding, version).bits <= target) {
        fits = middle;
      } else {
        tooLong = middle;
      }
    }
    if (fits > 0 && text[fits - 1] >= 0xD800 && text[fits - 1] <= 0xDBFF) --fits;
    const std::u16string prefix = text.substr(0, fits);
    if (!NeedsExactly(prefix, encoding, version)) continue;
    return {prefix, PayloadOf(prefix, encoding, version).bytes, version};
  }
}

}  // namespace qr::samples
