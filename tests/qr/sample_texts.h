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

}  // namespace qr::samples
