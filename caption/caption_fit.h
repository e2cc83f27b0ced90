#pragma once
// How a caption fits under its code: wrapped at spaces (a word wider than the label at any
// character) into at most two lines, shrunk from the largest size to the smallest, and beyond
// that cut with "…".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace caption {

constexpr double kCaptionLargestPoints = 8;
constexpr double kCaptionSmallestPoints = 6;
constexpr double kCaptionStepPoints = 0.5;
constexpr int kCaptionMaxLines = 2;
constexpr double kCaptionLineSpacing = 1.2;  // baseline to baseline, in font sizes
constexpr std::string_view kEllipsis = "…";
// Separates the lines of a caption given line by line (a template's lines): no text of a list
// holds it.
constexpr char kCaptionLineBreak = '\0';

// The width in points of a UTF-8 text at a font size in points.
using TMeasure = std::function<double(std::string_view text, double sizePoints)>;

struct TFittedCaption {
  double SizePoints = kCaptionLargestPoints;
  std::vector<std::string> Lines;  // at most kCaptionMaxLines, each at most the width wide
  bool Cut = false;                // the last line ends in "…" for what did not fit
};

// caption (UTF-8; control characters count as spaces) in lines at most widthPoints wide: the
// largest size from kCaptionLargestPoints down to kCaptionSmallestPoints in steps of
// kCaptionStepPoints at which it takes at most two lines, else at the smallest size its first
// two lines, the second cut to end in "…". A blank caption gives no line; a width too narrow
// for "…" alone gives none either. A caption holding kCaptionLineBreak is its lines instead
// (the first kCaptionMaxLines that are not blank), each kept on one line: the largest size at
// which all fit, else at the smallest size each that does not fit cut to end in "…".
TFittedCaption FitCaption(std::string_view caption, double widthPoints, const TMeasure& measure);

}  // namespace caption
