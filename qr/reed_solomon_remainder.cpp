#include "qr/reed_solomon_remainder.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace qr {
namespace {

constexpr int kPrimitive = 0x11D;  // x^8 + x^4 + x^3 + x^2 + 1
constexpr int kFieldSize = 256;
constexpr int kOrder = kFieldSize - 1;

struct TFieldTables {
  // exp doubled in length, so that exp[log a + log b] needs no reduction modulo 255.
  std::array<std::uint8_t, 2 * kOrder> exp{};
  std::array<std::uint8_t, kFieldSize> log{};
};

constexpr TFieldTables MakeFieldTables() {
  TFieldTables tables;
  int x = 1;
  for (int i = 0; i < kOrder; ++i) {
    tables.exp[i] = static_cast<std::uint8_t>(x);
    tables.exp[i + kOrder] = static_cast<std::uint8_t>(x);
    tables.log[x] = static_cast<std::uint8_t>(i);
    x <<= 1;
    if (x >= kFieldSize) x ^= kPrimitive;
  }
  return tables;
}

constexpr TFieldTables kField = MakeFieldTables();

constexpr int Multiply(int a, int b) {
  if (a == 0 || b == 0) return 0;
  return kField.exp[kField.log[a] + kField.log[b]];
}

// Logarithms of the coefficients of every generator polynomial (x - alpha^0)...(x - alpha^(n-1)),
// n = 1..30, without the leading 1: logs[n][i] belongs to x^(n - 1 - i).
struct TGeneratorLogs {
  std::array<std::array<std::uint8_t, kMaxECCodewordsPerBlock>, kMaxECCodewordsPerBlock + 1> logs{};
  bool allNonZero = true;  // the shift register below relies on it
};

constexpr TGeneratorLogs MakeGeneratorLogs() {
  TGeneratorLogs result;
  std::array<int, kMaxECCodewordsPerBlock + 1> g{};  // highest degree first
  g[0] = 1;
  for (int n = 1; n <= kMaxECCodewordsPerBlock; ++n) {
    // g := g * (x + alpha^(n-1)); g has n coefficients before, n + 1 after.
    const int root = kField.exp[n - 1];
    for (int i = n; i >= 1; --i) g[i] = g[i] ^ Multiply(g[i - 1], root);
    for (int i = 0; i < n; ++i) {
      if (g[i + 1] == 0) result.allNonZero = false;
      result.logs[n][i] = kField.log[g[i + 1]];
    }
  }
  return result;
}

constexpr TGeneratorLogs kGenerators = MakeGeneratorLogs();
static_assert(kGenerators.allNonZero, "every generator coefficient must have a logarithm");

}  // namespace

void ReedSolomonRemainder(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec) {
  const std::size_t n = ec.size();
  assert(n >= 1 && n <= kMaxECCodewordsPerBlock);
  const auto& generator = kGenerators.logs[n];
  std::array<std::uint8_t, kMaxECCodewordsPerBlock> remainder{};
  for (std::uint8_t byte : data) {
    const int factor = byte ^ remainder[0];
    std::copy(remainder.begin() + 1, remainder.begin() + n, remainder.begin());
    remainder[n - 1] = 0;
    if (factor == 0) continue;
    const int logFactor = kField.log[factor];
    for (std::size_t i = 0; i < n; ++i) remainder[i] ^= kField.exp[logFactor + generator[i]];
  }
  std::copy_n(remainder.begin(), n, ec.begin());
}

}  // namespace qr
