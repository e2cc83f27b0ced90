#pragma once
// A polynomial with coefficients in a Galois field, highest degree first. Values: every operation
// returns a new polynomial (or none for operands it refuses) and never changes its operands.

#include <optional>
#include <vector>

#include "qr_reference/generic_gf.h"

namespace qr {

class TGenericGFPoly {
 public:
  // Leading zero coefficients are dropped; all zeros (or none) give the zero polynomial [0].
  TGenericGFPoly(const TGenericGF& field, std::vector<int> coefficients);

  const std::vector<int>& GetCoefficients() const { return FCoefficients; }
  int GetDegree() const { return static_cast<int>(FCoefficients.size()) - 1; }
  // Coefficient of x^degree.
  int GetCoefficient(int degree) const { return FCoefficients[FCoefficients.size() - 1 - degree]; }
  bool IsZero() const { return FCoefficients[0] == 0; }

  // Sum, equal to the difference; none for a polynomial over another field.
  std::optional<TGenericGFPoly> AddOrSubtract(const TGenericGFPoly& other) const;
  // None for a polynomial over another field.
  std::optional<TGenericGFPoly> Multiply(const TGenericGFPoly& other) const;
  // Product with coefficient * x^degree; none for a negative degree.
  std::optional<TGenericGFPoly> MultiplyByMonomial(int degree, int coefficient) const;
  // Quotient at index 0, remainder at index 1; empty for a zero divisor or another field.
  std::vector<TGenericGFPoly> Divide(const TGenericGFPoly& other) const;

 private:
  const TGenericGF* FField;
  std::vector<int> FCoefficients;
};

}  // namespace qr
