#pragma once
// Reed-Solomon error-correction codewords of one block, by polynomial division over GF(256) with
// the generator polynomials of ISO/IEC 18004 Annex A, kept as they are built.

#include <vector>

#include "qr_reference/generic_gf.h"
#include "qr_reference/generic_gf_poly.h"

namespace qr {

class TReedSolomonEncoder {
 public:
  // The field must outlive the encoder.
  explicit TReedSolomonEncoder(const TGenericGF& field);

  // The product of (x - alpha^(base + i)) for i from 0 to degree - 1; the cache only grows.
  TGenericGFPoly BuildGenerator(int degree);
  // Writes the ecBytes error-correction codewords of the leading data codewords into the last
  // ecBytes entries of toEncode; does nothing without error-correction or data codewords.
  void Encode(std::vector<int>& toEncode, int ecBytes);

 private:
  const TGenericGF& FField;
  std::vector<TGenericGFPoly> FCachedGenerators;  // entry d has degree d
};

}  // namespace qr
