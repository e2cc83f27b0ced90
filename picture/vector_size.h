#pragma once
// The printed size of a vector picture's modules, and how its numbers are written.

#include <string>

namespace picture {

constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;

// A module's side in points (1/72 inch), the unit of SVG and PDF pages, for one of moduleMm mm.
constexpr double ModulePoints(double moduleMm) {
  return moduleMm * kPointsPerInch / kMillimetresPerInch;
}

// value with six decimals at most, trailing zeros dropped ("41.102362", "72"): a millionth of a
// point is far below any printer's dot, and both SVG and PDF readers take the form.
std::string DecimalText(double value);

}  // namespace picture
