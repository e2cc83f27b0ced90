#include "qr/mode.h"

#include <array>

#include "qr/version.h"

namespace qr {
namespace {

constexpr int kModeCount = 10;

// Indexed by the mode's ordinal.
constexpr std::array<int, kModeCount> kModeIndicators = {0b0000, 0b0001, 0b0010, 0b0011, 0b0100,
                                                         0b0111, 0b1000, 0b0101, 0b1001, 0b1101};

// Count field widths for versions 1-9, 10-26 and 27-40, indexed by the mode's ordinal.
constexpr std::array<std::array<int, 3>, kModeCount> kCountFieldWidths = {{
    {0, 0, 0},     // terminator
    {10, 12, 14},  // numeric
    {9, 11, 13},   // alphanumeric
    {0, 0, 0},     // structured append
    {8, 16, 16},   // byte
    {0, 0, 0},     // ECI
    {8, 10, 12},   // Kanji
    {0, 0, 0},     // FNC1 first position
    {0, 0, 0},     // FNC1 second position
    {8, 10, 12},   // Hanzi
}};

constexpr int kLastVersionOfSmallRange = 9;
constexpr int kLastVersionOfMediumRange = 26;

}  // namespace

int ModeIndicator(TMode mode) {
  return kModeIndicators[mode];
}

int CountFieldWidth(TMode mode, int versionNumber) {
  const int range = versionNumber <= kLastVersionOfSmallRange    ? 0
                    : versionNumber <= kLastVersionOfMediumRange ? 1
                                                                 : 2;
  return kCountFieldWidths[mode][range];
}

int CountFieldWidth(TMode mode, const TVersion& version) {
  return CountFieldWidth(mode, version.GetVersionNumber());
}

}  // namespace qr
