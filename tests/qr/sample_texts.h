#pragma once
// Texts that land in a wanted version for a wanted encoding, with what a reader of the symbol must
// get back, for the scanning and the fast-path tests.

#include <random>
#include <string>

#include "qr/qr_code_symbol.h"

namespace qr::samples {

struct TSample {
  std::u16string text;
  std::string payload;  // the bytes the symbol carries, as a reader returns them
  int version;          // the version the text must give at level L
};

// A random text, of a kind that suits the encoding, whose data need exactly the given version
// (1..40). Texts for numeric and alphanumeric requests carry characters the mode drops.
TSample SampleForVersion(TQRCodeEncoding encoding, int version, std::mt19937& random);

// The data codewords of each version (row version - 1) at L, M, Q and H, as ISO/IEC 18004 lists
// them: total codewords less the error-correction codewords.
extern const int kPublishedDataCodewords[40][4];

// A kind of text that fills its symbol in one mode, and the encoding it is asked with.
struct TFillingKind {
  const char* name;
  TQRCodeEncoding encoding;
};

// Digits (numeric mode), upper-case letters and the alphanumeric signs, Latin-1 letters in
// ISO-8859-1 and a mix of one- and two-byte characters in plain UTF-8 (byte mode both).
extern const TFillingKind kFillingKinds[4];

// The longest text of the kind that the version holds at level: its mode indicator, count field
// and characters fill the published data codewords as far as whole characters go (one character
// more needs the next version). A UTF-8 text fills them to the byte.
TSample LongestText(const TFillingKind& kind, int version, TQRCodeLevel level);

}  // namespace qr::samples
