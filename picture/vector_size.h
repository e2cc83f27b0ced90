#pragma once
// The printed size of a vector picture's modules.

namespace picture {

constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;

// A module's side in points (1/72 inch), the unit of SVG and PDF pages, for one of moduleMm mm.
constexpr double ModulePoints(double moduleMm) {
  return moduleMm * kPointsPerInch / kMillimetresPerInch;
}

}  // namespace picture
