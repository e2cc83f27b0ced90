#include "qr/reed_solomon_remainder.h"

#include <array>
#include <cassert>

#include "qr/version_table.h"

namespace qr {
namespace {

constexpr int kPrimitive = 0x11D;  // x^8 + x^4 + x^3 + x^2 + 1
constexpr int kFieldSize = 256;
constexpr int kOrder = kFieldSize - 1;
constexpr int kMaxECCodewordsPerBlock = 30;
constexpr int kRegisterWords = (kMaxECCodewordsPerBlock + 7) / 8;

struct TFieldTables {
  std::array<std::uint8_t, kOrder> Exp{};
  std::array<std::uint8_t, kFieldSize> Log{};
};

constexpr TFieldTables MakeFieldTables() {
  TFieldTables tables;
  int x = 1;
  for (int i = 0; i < kOrder; ++i) {
    tables.Exp[i] = static_cast<std::uint8_t>(x);
    tables.Log[x] = static_cast<std::uint8_t>(i);
    x <<= 1;
    if (x >= kFieldSize) x ^= kPrimitive;
  }
  return tables;
}

constexpr TFieldTables kField = MakeFieldTables();

constexpr int Multiply(int a, int b) {
  if (a == 0 || b == 0) return 0;
  return kField.Exp[(kField.Log[a] + kField.Log[b]) % kOrder];
}

// Register cell i of a remainder lives in bits 8 * (i % 8) of word i / 8; cell 0 is the highest
// degree.
using TRegister = std::array<std::uint64_t, kRegisterWords>;

// For one generator degree n: row f holds f times the generator's coefficients below the leading
// 1, cell i being the coefficient of x^(n - 1 - i).
struct TProductTable {
  int Degree = 0;
  std::array<TRegister, kFieldSize> Rows{};
};

// The distinct error-correction codeword counts of the blocks of every level.
constexpr int kDegreeCount = [] {
  std::array<bool, kMaxECCodewordsPerBlock + 1> seen{};
  int count = 0;
  for (const TVersionRow& row : kVersionTable) {
    for (const TLevelBlocksRow& level : row.Levels) {
      const int n = level.EcCodewordsPerBlock;
      if (!seen[n]) ++count;
      seen[n] = true;
    }
  }
  return count;
}();

constexpr std::array<TProductTable, kDegreeCount> MakeProductTables() {
  std::array<TProductTable, kDegreeCount> tables{};
  std::array<bool, kMaxECCodewordsPerBlock + 1> seen{};
  int next = 0;
  for (const TVersionRow& row : kVersionTable) {
    for (const TLevelBlocksRow& level : row.Levels) {
      const int n = level.EcCodewordsPerBlock;
      if (seen[n]) continue;
      seen[n] = true;
      // The generator (x - alpha^0)...(x - alpha^(n-1)), highest degree first.
      std::array<int, kMaxECCodewordsPerBlock + 1> g{};
      g[0] = 1;
      for (int d = 1; d <= n; ++d) {
        for (int i = d; i >= 1; --i) g[i] ^= Multiply(g[i - 1], kField.Exp[d - 1]);
      }
      TProductTable& table = tables[next++];
      table.Degree = n;
      // Multiplication is linear in f over GF(2): the rows of the powers of two are multiplied out,
      // every other row is the sum of the row without f's lowest bit and the row of that bit.
      for (int f = 1; f < kFieldSize; f <<= 1) {
        for (int i = 0; i < n; ++i) {
          table.Rows[f][i / 8] |= static_cast<std::uint64_t>(Multiply(f, g[i + 1]))
                                  << (8 * (i % 8));
        }
      }
      for (int f = 3; f < kFieldSize; ++f) {
        const int lowest = f & -f;
        if (lowest == f) continue;
        for (int w = 0; w < kRegisterWords; ++w) {
          table.Rows[f][w] = table.Rows[f ^ lowest][w] ^ table.Rows[lowest][w];
        }
      }
    }
  }
  return tables;
}

constexpr std::array<TProductTable, kDegreeCount> kProductTables = MakeProductTables();

const TProductTable& ProductTable(int degree) {
  for (const TProductTable& table : kProductTables) {
    if (table.Degree == degree) return table;
  }
  assert(false && "no block of any level has that many error-correction codewords");
  return kProductTables[0];
}

}  // namespace

void ReedSolomonRemainder(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec) {
  const TProductTable& table = ProductTable(static_cast<int>(ec.size()));
  TRegister remainder{};
  for (std::uint8_t byte : data) {
    const int factor = byte ^ static_cast<int>(remainder[0] & 0xFF);
    const TRegister& product = table.Rows[factor];
    // Shift the register by one cell toward cell 0 and add factor * generator.
    for (int w = 0; w < kRegisterWords; ++w) {
      const std::uint64_t next = w + 1 < kRegisterWords ? remainder[w + 1] << 56 : 0;
      remainder[w] = ((remainder[w] >> 8) | next) ^ product[w];
    }
  }
  for (std::size_t i = 0; i < ec.size(); ++i) {
    ec[i] = static_cast<std::uint8_t>(remainder[i / 8] >> (8 * (i % 8)));
  }
}

}  // namespace qr
