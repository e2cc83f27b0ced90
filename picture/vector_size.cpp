/*
 * Prints a number with six decimals, then trims the tail.
 */
#include "picture/vector_size.h"

#include <cstdio>

namespace picture {

std::string DecimalText(double value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.6f", value);
  std::string decimal(text, static_cast<std::size_t>(length));
  decimal.erase(decimal.find_last_not_of('0') + 1);
  if (decimal.back() == '.') decimal.pop_back();
  // A tiny negative value rounds to -0.000000 and trims to this.
  return decimal == "-0" ? "0" : decimal;
}

}  // namespace picture
