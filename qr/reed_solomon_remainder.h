#pragma once
// Error-correction codewords of one block by the shift-register form of the polynomial division,
// eight register cells to a 64-bit word, with the products of every field element and every
// generator polynomial of every level worked out at compile time. Gives the same codewords as
// TReedSolomonEncoder; this is the one the production path uses.

#include <cstdint>
#include <span>

namespace qr {

// Writes into ec the remainder of data(x) * x^n divided by the generator polynomial of degree
// n = ec.size(), which must be the error-correction codeword count of a block of some level.
void ReedSolomonRemainder(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec);

}  // namespace qr
