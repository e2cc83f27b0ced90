/*
 * Does arithmetic on polynomials over a Galois field, where addition is exclusive or and so serves
 * as subtraction too. New coefficient lists pass through the constructor, which strips leading
 * zeros; the first coefficient is therefore nonzero unless the polynomial is zero, and the degree
 * and zero tests rest on that. Two operands must refer to the same field object, since the check
 * compares addresses, not tables. Divide combines the other operations into long division.
 */
#include "qr_reference/generic_gf_poly.h"

#include <algorithm>
#include <utility>

namespace qr {

TGenericGFPoly::TGenericGFPoly(const TGenericGF& field, std::vector<int> coefficients)
    : FField(&field), FCoefficients(std::move(coefficients)) {
  if (FCoefficients.empty()) {
    FCoefficients = {0};
  } else if (FCoefficients.size() > 1 && FCoefficients[0] == 0) {
    // Entry 0 is known to be zero here, so the search starts at 1: [0, 0, 5, 1] becomes [5, 1].
    const auto firstNonZero =
        std::find_if(FCoefficients.begin() + 1, FCoefficients.end(), [](int c) { return c != 0; });
    if (firstNonZero == FCoefficients.end()) {
      FCoefficients = {0};
    } else {
      FCoefficients.erase(FCoefficients.begin(), firstNonZero);
    }
  }
}

std::optional<TGenericGFPoly> TGenericGFPoly::AddOrSubtract(const TGenericGFPoly& other) const {
  if (other.FField != FField) return std::nullopt;
  if (IsZero()) return other;
  if (other.IsZero()) return *this;
  const bool thisIsShorter = FCoefficients.size() < other.FCoefficients.size();
  const std::vector<int>& smaller = thisIsShorter ? FCoefficients : other.FCoefficients;
  const std::vector<int>& larger = thisIsShorter ? other.FCoefficients : FCoefficients;
  const std::size_t difference = larger.size() - smaller.size();
  // The longer operand's surplus high terms have no partner and are copied: [1, 0, 1] plus [1, 1]
  // copies 1, then appends 0^1 and 1^1, giving [1, 1, 0].
  std::vector<int> sum(larger.begin(), larger.begin() + difference);
  for (std::size_t i = difference; i < larger.size(); ++i) {
    sum.push_back(TGenericGF::AddOrSubtract(smaller[i - difference], larger[i]));
  }
  return TGenericGFPoly(*FField, std::move(sum));
}

std::optional<TGenericGFPoly> TGenericGFPoly::Multiply(const TGenericGFPoly& other) const {
  if (other.FField != FField) return std::nullopt;
  if (IsZero() || other.IsZero()) return FField->GetZero();
  const std::vector<int>& a = FCoefficients;
  const std::vector<int>& b = other.FCoefficients;
  std::vector<int> product(a.size() + b.size() - 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) {
      product[i + j] = TGenericGF::AddOrSubtract(product[i + j], FField->Multiply(a[i], b[j]));
    }
  }
  return TGenericGFPoly(*FField, std::move(product));
}

std::optional<TGenericGFPoly> TGenericGFPoly::MultiplyByMonomial(int degree,
                                                                 int coefficient) const {
  if (degree < 0) return std::nullopt;
  if (coefficient == 0) return FField->GetZero();
  // The extra entries at the end are the new low terms: [3, 1] times x^2 is [3, 1, 0, 0].
  std::vector<int> product(FCoefficients.size() + degree, 0);
  for (std::size_t i = 0; i < FCoefficients.size(); ++i) {
    product[i] = FField->Multiply(FCoefficients[i], coefficient);
  }
  return TGenericGFPoly(*FField, std::move(product));
}

std::vector<TGenericGFPoly> TGenericGFPoly::Divide(const TGenericGFPoly& other) const {
  if (other.FField != FField || other.IsZero()) return {};
  TGenericGFPoly quotient = FField->GetZero();
  TGenericGFPoly remainder = *this;
  const int inverse = FField->Inverse(other.GetCoefficient(other.GetDegree()));
  // The scaled divisor has the remainder's leading term, so adding it cancels that term and the
  // degree falls. A constant divisor needs the zero test: the zero polynomial also has degree 0,
  // so the degrees alone would never end the loop.
  while (remainder.GetDegree() >= other.GetDegree() && !remainder.IsZero()) {
    const int difference = remainder.GetDegree() - other.GetDegree();
    const int scale = FField->Multiply(remainder.GetCoefficient(remainder.GetDegree()), inverse);
    const TGenericGFPoly term = *other.MultiplyByMonomial(difference, scale);
    quotient = *quotient.AddOrSubtract(*FField->BuildMonomial(difference, scale));
    remainder = *remainder.AddOrSubtract(term);
  }
  return {std::move(quotient), std::move(remainder)};
}

}  // namespace qr
