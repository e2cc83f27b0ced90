#pragma once
// A sheet of labels: the page and a grid of equal rectangular labels on it, every length in
// millimetres from the page's top-left corner, as label makers publish them.

#include <string>
#include <string_view>
#include <vector>

namespace sheet {

struct TPageSize {
  double WidthMm = 0;
  double HeightMm = 0;
};

constexpr TPageSize kA4{210, 297};
constexpr TPageSize kLetter{215.9, 279.4};  // 8.5 x 11 in

struct TSheetLayout {
  std::string Name;         // what --layout takes: "L7160", "custom", "Avery-5160"
  std::string Description;  // who makes it, or where it was read
  TPageSize Page;
  int Columns = 0;
  int Rows = 0;
  double LabelWidthMm = 0;
  double LabelHeightMm = 0;
  double LeftMm = 0;    // from the page's left edge to the first column's left edge
  double TopMm = 0;     // from the page's top edge to the first row's top edge
  double PitchXMm = 0;  // from one column's left edge to the next one's
  double PitchYMm = 0;  // from one row's top edge to the next one's
};

// A label's place on its page, in millimetres from the page's top-left corner.
struct TLabelBox {
  double XMm = 0;
  double YMm = 0;
  double WidthMm = 0;
  double HeightMm = 0;

  double CentreXMm() const { return XMm + WidthMm / 2; }
  double CentreYMm() const { return YMm + HeightMm / 2; }
};

// The most columns, and the most rows, a layout may have (a million labels on a sheet).
constexpr int kMaxLabelsAcross = 1000;

// Columns times rows; a layout that LayoutProblem passes has at most a million.
int LabelsPerSheet(const TSheetLayout& layout);

// Label index (0 to LabelsPerSheet - 1) of a sheet, counted along the rows from the top left.
TLabelBox LabelBox(const TSheetLayout& layout, int index);

// What makes layout unusable ("the labels overlap", more than kMaxLabelsAcross columns or rows,
// ...), or empty when it is a grid of labels that do not overlap and lie on the page.
std::string LayoutProblem(const TSheetLayout& layout);

// The sheets every program knows, with the dimensions their makers publish.
std::vector<TSheetLayout> BuiltInLayouts();

// A length as briefly as it reads: "63.5", "0.33", "25"; rounded to a hundredth.
std::string MillimetreText(double mm);

// Names equal for --layout: the case and the marks " ", "-" and "_" do not count.
bool SameLayoutName(std::string_view a, std::string_view b);

}  // namespace sheet
