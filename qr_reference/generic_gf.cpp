#include "qr_reference/generic_gf.h"

#include "qr_reference/generic_gf_poly.h"

namespace qr {
namespace {

constexpr int kQRFieldPrimitive = 0x11D;  // x^8 + x^4 + x^3 + x^2 + 1
constexpr int kQRFieldSize = 256;
constexpr int kQRGeneratorBase = 0;  // generator roots alpha^0 .. alpha^(n-1)

}  // namespace

TGenericGF::TGenericGF(int primitive, int size, int b)
    : FExpTable(size, 0),
      FLogTable(size, 0),
      FSize(size),
      FPrimitive(primitive),
      FGeneratorBase(b) {
  // The tables are built at once rather than on first use: a field is then immutable and can be
  // read from any thread.
  int x = 1;
  for (int i = 0; i < FSize; ++i) {
    FExpTable[i] = x;
    x *= 2;
    if (x >= FSize) x = (x ^ FPrimitive) & (FSize - 1);
  }
  for (int i = 0; i < FSize - 1; ++i) FLogTable[FExpTable[i]] = i;
}

TGenericGF TGenericGF::CreateQRCodeField256() {
  return TGenericGF(kQRFieldPrimitive, kQRFieldSize, kQRGeneratorBase);
}

int TGenericGF::Inverse(int a) const {
  if (a == 0) return 0;
  return FExpTable[FSize - FLogTable[a] - 1];
}

int TGenericGF::Multiply(int a, int b) const {
  if (a == 0 || b == 0) return 0;
  return FExpTable[(FLogTable[a] + FLogTable[b]) % (FSize - 1)];
}

TGenericGFPoly TGenericGF::GetZero() const {
  return TGenericGFPoly(*this, {0});
}

std::optional<TGenericGFPoly> TGenericGF::BuildMonomial(int degree, int coefficient) const {
  if (degree < 0) return std::nullopt;
  if (coefficient == 0) return GetZero();
  std::vector<int> coefficients(degree + 1, 0);
  coefficients[0] = coefficient;
  return TGenericGFPoly(*this, std::move(coefficients));
}

}  // namespace qr
