#pragma once
// One row or column of a symbol as NW 64-bit words: bit i of the line (cell i) is bit i % 64 of
// word i / 64. Bits at and beyond the symbol's side are kept 0. The penalty rules run on these
// lines a word at a time instead of a cell at a time.

#include <bit>
#include <cstdint>

namespace qr {

template <int NW>
struct TBitLine {
  std::uint64_t Words[NW];
};

// Cell i of the result is cell i + k of the line (cells past the end read as 0); 0 < k < 64.
template <int K, int NW>
[[gnu::always_inline]] inline TBitLine<NW> ShiftTowardStart(const TBitLine<NW>& line) {
  TBitLine<NW> result;
  for (int w = 0; w < NW; ++w) {
    result.Words[w] = line.Words[w] >> K;
    if (w + 1 < NW) result.Words[w] |= line.Words[w + 1] << (64 - K);
  }
  return result;
}

// Cell i of the result is cell i - k of the line (cells before the start read as 0); 0 < k < 64.
template <int K, int NW>
[[gnu::always_inline]] inline TBitLine<NW> ShiftTowardEnd(const TBitLine<NW>& line) {
  TBitLine<NW> result;
  for (int w = 0; w < NW; ++w) {
    result.Words[w] = line.Words[w] << K;
    if (w > 0) result.Words[w] |= line.Words[w - 1] >> (64 - K);
  }
  return result;
}

template <int NW>
[[gnu::always_inline]] inline TBitLine<NW> operator&(const TBitLine<NW>& a, const TBitLine<NW>& b) {
  TBitLine<NW> result;
  for (int w = 0; w < NW; ++w) result.Words[w] = a.Words[w] & b.Words[w];
  return result;
}

template <int NW>
[[gnu::always_inline]] inline TBitLine<NW> operator|(const TBitLine<NW>& a, const TBitLine<NW>& b) {
  TBitLine<NW> result;
  for (int w = 0; w < NW; ++w) result.Words[w] = a.Words[w] | b.Words[w];
  return result;
}

template <int NW>
[[gnu::always_inline]] inline TBitLine<NW> operator^(const TBitLine<NW>& a, const TBitLine<NW>& b) {
  TBitLine<NW> result;
  for (int w = 0; w < NW; ++w) result.Words[w] = a.Words[w] ^ b.Words[w];
  return result;
}

template <int NW>
[[gnu::always_inline]] inline TBitLine<NW> operator~(const TBitLine<NW>& a) {
  TBitLine<NW> result;
  for (int w = 0; w < NW; ++w) result.Words[w] = ~a.Words[w];
  return result;
}

// Set bits of one word. The baseline x86-64 instruction set has no population count instruction,
// so std::popcount is a library call there; the portable form stays inline, and code compiled for
// processors that have the instruction asks for it with kHardware.
template <bool kHardware>
[[gnu::always_inline]] inline int PopCount64(std::uint64_t x) {
  if constexpr (kHardware) {
    return std::popcount(x);
  } else {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
  }
}

template <bool kHardware, int NW>
[[gnu::always_inline]] inline int PopCount(const TBitLine<NW>& a) {
  int count = 0;
  for (int w = 0; w < NW; ++w) count += PopCount64<kHardware>(a.Words[w]);
  return count;
}

template <int NW>
[[gnu::always_inline]] inline bool IsEmpty(const TBitLine<NW>& a) {
  std::uint64_t any = 0;
  for (int w = 0; w < NW; ++w) any |= a.Words[w];
  return any == 0;
}

// Cells 0 to length - 1 set.
template <int NW>
[[gnu::always_inline]] inline TBitLine<NW> FirstCells(int length) {
  TBitLine<NW> result{};
  for (int w = 0; w < NW; ++w) {
    const int inWord = length - 64 * w;
    result.Words[w] = inWord >= 64  ? ~std::uint64_t{0}
                      : inWord <= 0 ? 0
                                    : (std::uint64_t{1} << inWord) - 1;
  }
  return result;
}

}  // namespace qr
