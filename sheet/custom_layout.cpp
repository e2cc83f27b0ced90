/*
 * Reads a layout from command line text: Split cuts it at commas into three or four groups, Pair
 * cuts a group at "x", and Count and Millimetres turn the halves into numbers. Failures end in
 * Refuse, which throws TLayoutError quoting the whole text, so the parsing helpers carry it along
 * as whole. The filled layout then goes through LayoutProblem, which weighs its numbers against
 * each other and against the page.
 */
#include "sheet/custom_layout.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "sheet/layout_error.h"
#include "sheet/sheet_layout.h"

namespace sheet {
namespace {

// The parts are views into text, which must outlive them. Empty pieces are kept: "a,,b" gives
// three parts and an empty text gives one, so a stray mark shows in the count.
std::vector<std::string_view> Split(std::string_view text, char mark) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(mark, start);
    // For the last piece end is npos, and npos - start still reaches past the end, so substr gives
    // all that is left.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// text in quotes, then why.
std::string Quoted(std::string_view text, std::string_view why) {
  std::string told = "'";
  told.append(text).append("' ").append(why);
  return told;
}

[[noreturn]] void Refuse(std::string_view text, const std::string& why) {
  throw TLayoutError("--layout " + std::string(kCustomPrefix) + std::string(text) + ": " + why +
                     " (" + std::string(kCustomForm) + ", lengths in mm)");
}

// Digits with at most one "." among them, no sign.
double Millimetres(std::string_view text, std::string_view whole) {
  double value = 0;
  // from_chars by itself would also take a minus sign, an exponent, "inf" or "nan"; this test lets
  // none of them through. A second point, as in "1.2.3", stops the parse early and is caught by
  // the end check.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789.") == text.npos;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digits || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    Refuse(whole, Quoted(text, "is not a length"));
  }
  return value;
}

int Count(std::string_view text, std::string_view whole) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > kMaxLabelsAcross) {
    Refuse(whole,
           Quoted(text, "is not a number of labels from 1 to " + std::to_string(kMaxLabelsAcross)));
  }
  return value;
}

// "AxB" as its two parts.
std::pair<std::string_view, std::string_view> Pair(std::string_view text, std::string_view whole) {
  const std::vector<std::string_view> parts = Split(text, 'x');
  if (parts.size() != 2) Refuse(whole, Quoted(text, "is not a pair AxB"));
  return {parts[0], parts[1]};
}

}  // namespace

TSheetLayout ParseCustomLayout(std::string_view text, TPageSize page) {
  const std::vector<std::string_view> groups = Split(text, ',');
  if (groups.size() != 3 && groups.size() != 4) Refuse(text, "it takes three or four groups");
  TSheetLayout layout;
  layout.Name = "custom";
  layout.Description = std::string(kCustomPrefix) + std::string(text);
  layout.Page = page;
  const auto [columns, rows] = Pair(groups[0], text);
  layout.Columns = Count(columns, text);
  layout.Rows = Count(rows, text);
  const auto [width, height] = Pair(groups[1], text);
  layout.LabelWidthMm = Millimetres(width, text);
  layout.LabelHeightMm = Millimetres(height, text);
  const auto [left, top] = Pair(groups[2], text);
  layout.LeftMm = Millimetres(left, text);
  layout.TopMm = Millimetres(top, text);
  // The default when there is no fourth group: "3x8,70x37,0x0.5" gets a pitch of 70 and 37 mm.
  layout.PitchXMm = layout.LabelWidthMm;
  layout.PitchYMm = layout.LabelHeightMm;
  if (groups.size() == 4) {
    const auto [across, down] = Pair(groups[3], text);
    layout.PitchXMm = Millimetres(across, text);
    layout.PitchYMm = Millimetres(down, text);
  }
  // Zero passes Millimetres, so a label 0 mm wide is refused only here.
  const std::string problem = LayoutProblem(layout);
  if (!problem.empty()) Refuse(text, problem);
  return layout;
}

}  // namespace sheet
