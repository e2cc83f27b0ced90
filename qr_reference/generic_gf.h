#pragma once
// A Galois field GF(size) with exponent and logarithm tables; the QR Code field is GF(256) over the
// primitive polynomial 0x11D. Polynomials refer to their field by address, so a field is neither
// copied nor moved.

#include <optional>
#include <vector>

namespace qr {

class TGenericGFPoly;

class TGenericGF {
 public:
  TGenericGF(int primitive, int size, int b);
  TGenericGF(const TGenericGF&) = delete;
  TGenericGF& operator=(const TGenericGF&) = delete;

  // GF(256) with primitive x^8 + x^4 + x^3 + x^2 + 1 and generator base 0.
  static TGenericGF CreateQRCodeField256();

  static int AddOrSubtract(int a, int b) { return a ^ b; }
  // No range check: a must lie in 0..size - 1.
  int Exp(int a) const { return FExpTable[a]; }
  int Inverse(int a) const;
  int Multiply(int a, int b) const;
  TGenericGFPoly GetZero() const;
  int GetGeneratorBase() const { return FGeneratorBase; }
  // None for a negative degree; zero for a zero coefficient.
  std::optional<TGenericGFPoly> BuildMonomial(int degree, int coefficient) const;

 private:
  std::vector<int> FExpTable;
  std::vector<int> FLogTable;  // entry 0 has no meaning
  int FSize;
  int FPrimitive;
  int FGeneratorBase;
};

}  // namespace qr
