#pragma once
// What a builder gives: the text, as UTF-8, and the lowest error-correction level its readers
// accept (a SEPA transfer asks for M), which the caller sets on the symbol.

#include <string>

namespace content {

// In the order of the QR Code levels, lowest first.
enum class TMinimumLevel { kL, kM, kQ, kH };

struct TBuiltContent {
  std::string Text;
  TMinimumLevel MinimumLevel = TMinimumLevel::kL;
};

}  // namespace content
