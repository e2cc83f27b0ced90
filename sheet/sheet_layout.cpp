/*
 * Holds the built-in label sheets and the arithmetic that layouts share: counting labels, finding
 * a label's box by its index, checking a layout, writing lengths and comparing names.
 * LayoutProblem uses LabelsPerSheet and LabelBox itself, but only after its own checks have made
 * the counts fit for them. Other callers of LabelBox need a layout with at least one column, since
 * it divides by that number.
 */
#include "sheet/sheet_layout.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

namespace sheet {
namespace {

// Rounding of published dimensions: a hundredth of a millimetre is below any printer's offset.
constexpr double kToleranceMm = 0.01;
constexpr double kMmPerInch = 25.4;

// Views in place of strings let the table be constexpr; BuiltInLayouts copies them into strings.
struct TBuiltInLayout {
  std::string_view Name;
  std::string_view Description;
  TPageSize Page;
  int Columns, Rows;
  double LabelWidthMm, LabelHeightMm, LeftMm, TopMm, PitchXMm, PitchYMm;
};

constexpr double Inches(double inches) {
  return inches * kMmPerInch;
}

// The makers' published sheets: label size, the top and side margins and the pitch (a label and
// the gap after it); on each the margins, labels and gaps add up to the page exactly.
constexpr TBuiltInLayout kBuiltInLayouts[] = {
    {"L7160", "Avery L7160, A4, 21 labels 63.5 x 38.1 mm", kA4, 3, 7, 63.5, 38.1, 7.25, 15.15, 66.0,
     38.1},
    {"A4-3x8", "A4, 24 labels 70 x 37 mm (Avery 3474)", kA4, 3, 8, 70.0, 37.0, 0.0, 0.5, 70.0,
     37.0},
    {"L7163", "Avery L7163, A4, 14 labels 99.1 x 38.1 mm", kA4, 2, 7, 99.1, 38.1, 4.65, 15.15,
     101.6, 38.1},
    {"A4-4x10", "A4, 40 labels 48.5 x 25.4 mm (Avery 3657)", kA4, 4, 10, 48.5, 25.4, 8.0, 21.5,
     48.5, 25.4},
    {"L7651", "Avery L7651, A4, 65 labels 38.1 x 21.2 mm", kA4, 5, 13, 38.1, 21.2, 4.75, 10.7, 40.6,
     21.2},
    {"A4-2x4", "A4, 8 labels 99.1 x 67.7 mm (Avery L7165)", kA4, 2, 4, 99.1, 67.7, 4.65, 13.1,
     101.6, 67.7},
    {"5160", "Avery 5160, Letter, 30 labels 2.625 x 1 in", kLetter, 3, 10, Inches(2.625), Inches(1),
     Inches(0.1875), Inches(0.5), Inches(2.75), Inches(1)},
    {"5163", "Avery 5163, Letter, 10 labels 4 x 2 in", kLetter, 2, 5, Inches(4), Inches(2),
     Inches(0.15625), Inches(0.5), Inches(4.1875), Inches(2)},
};

// Space, underscore and hyphen count as one character. The cast is needed because tolower is
// undefined for negative values other than EOF.
char Folded(char c) {
  if (c == ' ' || c == '_') return '-';
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

int LabelsPerSheet(const TSheetLayout& layout) {
  // Wide, so that a layout LayoutProblem is asking about cannot overflow.
  const long long labels = static_cast<long long>(layout.Columns) * layout.Rows;
  return labels > INT_MAX ? INT_MAX : static_cast<int>(labels);
}

// The index counts from 0, across and then down. On L7160, with 3 columns, index 7 is column 1 of
// row 2, so its box starts at 7.25 + 66 = 73.25 mm across and 15.15 + 2 x 38.1 = 91.35 mm down.
TLabelBox LabelBox(const TSheetLayout& layout, int index) {
  const int column = index % layout.Columns, row = index / layout.Columns;
  return {layout.LeftMm + column * layout.PitchXMm, layout.TopMm + row * layout.PitchYMm,
          layout.LabelWidthMm, layout.LabelHeightMm};
}

// Gives the first problem met, or an empty text when there is none. The order matters: the counts
// are bounded before LabelBox divides by Columns.
std::string LayoutProblem(const TSheetLayout& layout) {
  if (layout.Page.WidthMm <= 0 || layout.Page.HeightMm <= 0) return "the page has no size";
  if (layout.Columns < 1 || layout.Rows < 1) return "it has no label";
  if (layout.Columns > kMaxLabelsAcross || layout.Rows > kMaxLabelsAcross) {
    const std::string most = std::to_string(kMaxLabelsAcross);
    return "it has " + std::to_string(layout.Columns) + "x" + std::to_string(layout.Rows) +
           " labels, more than " + most + "x" + most;
  }
  if (layout.LabelWidthMm <= 0 || layout.LabelHeightMm <= 0) return "its labels have no size";
  if (layout.LeftMm < 0 || layout.TopMm < 0) return "its margins are negative";
  // A pitch matters only where a second column or row follows, so with a single one any value
  // passes.
  if ((layout.Columns > 1 && layout.PitchXMm + kToleranceMm < layout.LabelWidthMm) ||
      (layout.Rows > 1 && layout.PitchYMm + kToleranceMm < layout.LabelHeightMm)) {
    return "its labels overlap (a pitch is smaller than the label)";
  }
  // Margins are not negative and pitches cover the label by now, so the last label reaches
  // furthest and stands for the whole grid. On L7160 it ends at 7.25 + 2 x 66 + 63.5 = 202.75 mm
  // across.
  const TLabelBox last = LabelBox(layout, LabelsPerSheet(layout) - 1);
  if (last.XMm + last.WidthMm > layout.Page.WidthMm + kToleranceMm ||
      last.YMm + last.HeightMm > layout.Page.HeightMm + kToleranceMm) {
    return "its labels go past the page's edge";
  }
  return {};
}

std::vector<TSheetLayout> BuiltInLayouts() {
  std::vector<TSheetLayout> layouts;
  for (const TBuiltInLayout& l : kBuiltInLayouts) {
    // Filled by position, so the values must keep the order of TSheetLayout's fields.
    layouts.push_back({std::string(l.Name), std::string(l.Description), l.Page, l.Columns, l.Rows,
                       l.LabelWidthMm, l.LabelHeightMm, l.LeftMm, l.TopMm, l.PitchXMm, l.PitchYMm});
  }
  return layouts;
}

std::string MillimetreText(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", mm);
  std::string shown = text;
  // Two decimals are always printed, so the zeros cut here are those after the point: "38.10"
  // becomes "38.1", and "100.00" becomes "100." and then "100".
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

bool SameLayoutName(std::string_view a, std::string_view b) {
  // Names of different lengths are never equal; "a4 3X8" matches "A4-3x8".
  return std::ranges::equal(a, b, [](char x, char y) { return Folded(x) == Folded(y); });
}

}  // namespace sheet
