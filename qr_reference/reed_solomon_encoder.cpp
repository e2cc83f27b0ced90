/*
 * Computes a block's error-correction codewords as the remainder of its data, shifted up by
 * ecBytes places, divided by a generator polynomial. Encode gets that generator from
 * BuildGenerator, which extends a cache shared by later calls.
 */
#include "qr_reference/reed_solomon_encoder.h"

#include <algorithm>

namespace qr {

TReedSolomonEncoder::TReedSolomonEncoder(const TGenericGF& field)
    : FField(field), FCachedGenerators{TGenericGFPoly(field, {1})} {}

TGenericGFPoly TReedSolomonEncoder::BuildGenerator(int degree) {
  // Each generator is the previous one times one more factor. With base 0, degree 2 is [1, 1]
  // times [1, 2], which is [1, 3, 2].
  for (int d = static_cast<int>(FCachedGenerators.size()); d <= degree; ++d) {
    const TGenericGFPoly factor(FField, {1, FField.Exp(d - 1 + FField.GetGeneratorBase())});
    FCachedGenerators.push_back(*FCachedGenerators.back().Multiply(factor));
  }
  return FCachedGenerators[degree];
}

void TReedSolomonEncoder::Encode(std::vector<int>& toEncode, int ecBytes) {
  if (ecBytes <= 0) return;
  const int dataCount = static_cast<int>(toEncode.size()) - ecBytes;
  if (dataCount <= 0) return;
  const TGenericGFPoly generator = BuildGenerator(ecBytes);
  const TGenericGFPoly info =
      *TGenericGFPoly(FField, std::vector<int>(toEncode.begin(), toEncode.begin() + dataCount))
           .MultiplyByMonomial(ecBytes, 1);
  const std::vector<TGenericGFPoly> division = info.Divide(generator);
  const std::vector<int>& remainder = division[1].GetCoefficients();
  // The remainder has lost its leading zeros, so they are put back: 5 coefficients for 7 codewords
  // leave 2 zeros in front.
  const int missing = ecBytes - static_cast<int>(remainder.size());
  std::fill_n(toEncode.begin() + dataCount, missing, 0);
  std::copy(remainder.begin(), remainder.end(), toEncode.begin() + dataCount + missing);
}

}  // namespace qr
