/*
 * Converts colours to and from hex text and measures whether a dark and a light colour differ
 * enough. Parsing yields nothing unless every digit is valid. The contrast check builds on
 * relative luminance, a weighted sum of the three samples after each is made linear.
 */
#include "picture/colour.h"

#include <cmath>

namespace picture {
namespace {

constexpr std::size_t kHexLength = 7;  // "#rrggbb"
constexpr char kHexDigits[] = "0123456789abcdef";
// WCAG 2: the sRGB transfer function, and the weights of the three primaries.
constexpr double kLinearLimit = 0.04045;
constexpr double kLinearSlope = 12.92;
constexpr double kCurveOffset = 0.055;
constexpr double kCurveGamma = 2.4;
constexpr double kRedWeight = 0.2126, kGreenWeight = 0.7152, kBlueWeight = 0.0722;
constexpr double kFlare = 0.05;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two characters from at, so the caller must have checked the length first. "1a" gives 1 *
// 16 + 10 = 26.
std::optional<std::uint8_t> ByteAt(std::string_view text, std::size_t at) {
  const int high = HexValue(text[at]);
  const int low = HexValue(text[at + 1]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<std::uint8_t>(high * 16 + low);
}

double Linear(std::uint8_t sample) {
  const double value = sample / 255.0;
  return value <= kLinearLimit ? value / kLinearSlope
                               : std::pow((value + kCurveOffset) / (1 + kCurveOffset), kCurveGamma);
}

}  // namespace

std::optional<TColour> ColourOfHex(std::string_view text) {
  if (text.size() != kHexLength || text[0] != '#') return std::nullopt;
  const std::optional<std::uint8_t> r = ByteAt(text, 1), g = ByteAt(text, 3), b = ByteAt(text, 5);
  if (!r || !g || !b) return std::nullopt;
  return TColour{*r, *g, *b};
}

std::string HexOf(TColour colour) {
  std::string text = "#";
  for (std::uint8_t sample : {colour.R, colour.G, colour.B}) {
    text += kHexDigits[sample / 16];
    text += kHexDigits[sample % 16];
  }
  return text;
}

double RelativeLuminance(TColour colour) {
  return kRedWeight * Linear(colour.R) + kGreenWeight * Linear(colour.G) +
         kBlueWeight * Linear(colour.B);
}

double ContrastRatio(TColour first, TColour second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  // The larger luminance goes on top, so the order of the arguments does not matter. The added
  // term keeps the divisor above zero for black: against white the ratio is 1.05 / 0.05 = 21.
  return a > b ? (a + kFlare) / (b + kFlare) : (b + kFlare) / (a + kFlare);
}

TContrastFault ContrastFault(TColour dark, TColour light) {
  // Must be tested separately because the ratio ignores order: white modules on black would reach
  // 21 and pass. Equal colours get past this test but fail the next one with ratio 1.
  if (RelativeLuminance(dark) > RelativeLuminance(light)) return TContrastFault::kDarkIsLighter;
  if (ContrastRatio(dark, light) < kMinContrastRatio) return TContrastFault::kTooLowContrast;
  return TContrastFault::kNone;
}

}  // namespace picture
