#pragma once
// The colours of a symbol's dark and light modules in PNG, SVG and PDF pictures, and the rule
// that keeps them readable: readers look for dark modules on a light ground with enough contrast.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace picture {

struct TColour {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  bool operator==(const TColour&) const = default;
};

constexpr TColour kBlack{0, 0, 0};
constexpr TColour kWhite{255, 255, 255};

// The least luminance contrast ratio (as WCAG 2 computes it, 1 to 21) between the dark and the
// light colour: what the guidelines ask of graphics, and about where phone cameras start to miss
// symbols.
constexpr double kMinContrastRatio = 3.0;

// "#rrggbb" (either case) as its colour, or nothing for any other text.
std::optional<TColour> ColourOfHex(std::string_view text);
// The colour as "#rrggbb", lower case.
std::string HexOf(TColour colour);

// WCAG 2's relative luminance, 0 (black) to 1 (white), of an sRGB colour.
double RelativeLuminance(TColour colour);
// (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 to 21.
double ContrastRatio(TColour first, TColour second);

enum class TContrastFault {
  kNone,
  kDarkIsLighter,   // the dark colour is lighter than the light one: most readers see nothing
  kTooLowContrast,  // the ratio is under kMinContrastRatio
};

// Whether dark modules of colour dark on light ones of colour light break a rule, and which.
TContrastFault ContrastFault(TColour dark, TColour light);

}  // namespace picture
