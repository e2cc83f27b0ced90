#pragma once
// Error-correction codewords of one block by the shift-register form of the polynomial division,
// with GF(256) tables and generator polynomials computed at compile time. Gives the same codewords
// as TReedSolomonEncoder; this is the one the production path uses.

#include <cstdint>
#include <span>

namespace qr {

inline constexpr int kMaxECCodewordsPerBlock = 30;

// Writes into ec (ec.size() codewords, 1..30) the remainder of data(x) * x^ec.size() divided by the
// generator polynomial of that degree.
void ReedSolomonRemainder(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec);

}  // namespace qr
