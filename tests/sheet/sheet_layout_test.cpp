/*
 * Checks label grids from their definition to the place of a code on one label. The built-in
 * layouts are tested through their geometry, and custom ones through the text they are parsed
 * from, with faults told by exception. The geometry tests make single-label sheets with that same
 * parser, then follow the room left for a code, the module size that fills it and the final
 * positions. Lengths are in millimetres.
 */
#include "sheet/sheet_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sheet/custom_layout.h"
#include "sheet/label_geometry.h"
#include "sheet/layout_error.h"

namespace {

// In millimetres, wide enough for rounding in the published measures but not for a wrong digit in
// their tenths.
constexpr double kTolerance = 0.01;

// The makers centre their grids: what the margins, labels and gaps leave on the right and at the
// bottom is the left and top margin again. A slip in any published number breaks it.
TEST(BuiltInLayoutTest, EveryGridIsWholeAndCentredOnItsPage) {
  std::set<std::string> names;
  for (const sheet::TSheetLayout& layout : sheet::BuiltInLayouts()) {
    SCOPED_TRACE(layout.Name);
    // insert gives false for a name already seen, so two layouts may not share one.
    EXPECT_TRUE(names.insert(layout.Name).second);
    EXPECT_EQ(sheet::LayoutProblem(layout), "");
    // Labels count from zero, so this is the bottom right one; what lies beyond it is the right
    // and bottom margin.
    const sheet::TLabelBox last = sheet::LabelBox(layout, sheet::LabelsPerSheet(layout) - 1);
    EXPECT_NEAR(layout.Page.WidthMm - last.XMm - last.WidthMm, layout.LeftMm, kTolerance);
    EXPECT_NEAR(layout.Page.HeightMm - last.YMm - last.HeightMm, layout.TopMm, kTolerance);
  }
  // Adding or removing a built-in layout means changing this count.
  EXPECT_EQ(names.size(), 8u);
}

TEST(BuiltInLayoutTest, NamesMatchWhateverTheCaseAndMarks) {
  EXPECT_TRUE(sheet::SameLayoutName("l7160", "L7160"));
  EXPECT_TRUE(sheet::SameLayoutName("a4 3x8", "A4-3x8"));
  EXPECT_TRUE(sheet::SameLayoutName("Avery_5160", "avery-5160"));
  EXPECT_FALSE(sheet::SameLayoutName("L716", "L7160"));
}

// The groups are columns x rows, label width x height, left x top margin, and pitch across x down.
// Without the fourth, labels touch: 50 x 40 labels get a pitch of 50 x 40.
TEST(CustomLayoutTest, ReadsEveryNumberAndTakesTheLabelAsItsPitchWhenLeftOut) {
  const sheet::TSheetLayout given =
      sheet::ParseCustomLayout("3x7,63.5x38.1,7.25x15.15,66x38.1", sheet::kA4);
  EXPECT_EQ(given.Columns, 3);
  EXPECT_EQ(given.Rows, 7);
  EXPECT_DOUBLE_EQ(given.LabelWidthMm, 63.5);
  EXPECT_DOUBLE_EQ(given.LabelHeightMm, 38.1);
  EXPECT_DOUBLE_EQ(given.LeftMm, 7.25);
  EXPECT_DOUBLE_EQ(given.TopMm, 15.15);
  EXPECT_DOUBLE_EQ(given.PitchXMm, 66);
  EXPECT_DOUBLE_EQ(given.PitchYMm, 38.1);
  const sheet::TSheetLayout touching = sheet::ParseCustomLayout("2x2,50x40,5x5", sheet::kLetter);
  EXPECT_DOUBLE_EQ(touching.PitchXMm, 50);
  EXPECT_DOUBLE_EQ(touching.PitchYMm, 40);
  EXPECT_DOUBLE_EQ(touching.Page.WidthMm, sheet::kLetter.WidthMm);
}

struct TBadCustom {
  const char* Text;
  const char* Told;
};

// Some faults show only in the numbers together: a pitch of 60 is less than the label's 63.5, so
// labels overlap, and three labels of 80 make 240 on a page 210 wide.
const TBadCustom kBadCustoms[] = {
    {"3x7,63.5x38.1", "three or four groups"},
    {"", "three or four groups"},
    {"0x7,63.5x38.1,0x0", "'0' is not a number of labels"},
    {"3x7,63.5x38.1,0x0,60x38.1", "overlap"},
    {"3x7,80x38.1,0x0", "past the page's edge"},
    {"3x7,-5x38.1,0x0", "'-5' is not a length"},
    {"3x7,5x38.1x2,0x0", "is not a pair"},
    {"3x7,0x38.1,0x0", "no size"},
    {"3x7,1e3x38.1,0x0", "'1e3' is not a length"},
};

TEST(CustomLayoutTest, RefusesWhatIsNotAGridOnThePage) {
  for (const TBadCustom& bad : kBadCustoms) {
    SCOPED_TRACE(bad.Text);
    try {
      sheet::ParseCustomLayout(bad.Text, sheet::kA4);
      // Reached only if the parser did not throw. Another type of exception is not caught below
      // and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const sheet::TLayoutError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.Told), std::string::npos) << error.what();
    }
  }
}

// A sheet of one label in the page's corner. It goes through the parser, so a size that does not
// fit on A4 throws here, before the geometry is tested.
sheet::TSheetLayout Label(double width, double height) {
  return sheet::ParseCustomLayout(
      "1x1," + std::to_string(width) + "x" + std::to_string(height) + ",0x0", sheet::kA4);
}

using TKind = sheet::TCodeSize::TKind;

struct TNoCodeCase {
  const char* Name;
  double Width, Height;
  bool Captions;
  sheet::TCodeSize Size;
  const char* Told;  // empty: a code fits
};

// The two squares, 2.8 and 3 mm, lie on either side of the limit. Modules of 1 mm cannot fit
// because the smallest QR code is 21 modules wide, and the caption takes part of the 21.2 mm
// height; at 0.4 mm those modules need 8.4 mm before the quiet zone.
const TNoCodeCase kNoCodeCases[] = {
    {"caption_takes_the_whole_label", 30, 6, true, {}, "leaves no room for a code"},
    {"modules_under_a_tenth", 2.8, 2.8, false, {}, "too small for any code"},
    {"smallest_fits", 3, 3, false, {}, ""},
    {"code_mm_too_large", 38.1, 21.2, true, {TKind::kCodeMm, 20}, "a code of 20 mm"},
    {"module_mm_too_large", 38.1, 21.2, true, {TKind::kModuleMm, 1}, "even the smallest"},
    {"module_mm_fits", 38.1, 21.2, true, {TKind::kModuleMm, 0.4}, ""},
};

TEST(LabelGeometryTest, TellsALabelTooSmallForAnyCode) {
  for (const TNoCodeCase& c : kNoCodeCases) {
    SCOPED_TRACE(c.Name);
    const std::string told = sheet::NoCodeReason(Label(c.Width, c.Height), c.Captions, c.Size);
    // Searching for an empty text would succeed in any message, so the cases that fit need a
    // comparison of their own.
    if (std::string(c.Told).empty()) {
      EXPECT_EQ(told, "");
    } else {
      EXPECT_NE(told.find(c.Told), std::string::npos) << told;
    }
  }
}

TEST(LabelGeometryTest, TheLargestCodeFillsTheRoomAndSitsCentredAboveItsCaption) {
  const sheet::TSheetLayout layout = Label(38.1, 21.2);
  const double room = sheet::CodeRoomMm(layout, true);
  // The height sets the limit here, as the label is wider than it is high.
  EXPECT_NEAR(room, 21.2 - sheet::kCaptionBandMm - sheet::kInkMarginMm, 1e-9);
  const std::optional<double> module = sheet::ModuleMm(25, room, {});
  ASSERT_TRUE(module);
  // The room holds the quiet zone on both sides as well as the 25 modules.
  EXPECT_NEAR(*module * (25 + 2 * sheet::kLabelQuietZone), room, 1e-9);
  // A module size that does not fit gives no value; it is not reduced to one that would.
  EXPECT_FALSE(sheet::ModuleMm(25, room, {TKind::kModuleMm, 1}));

  const sheet::TLabelBox box = sheet::LabelBox(layout, 0);
  // The space above the code must equal what is left under the caption and ink margin. Here the
  // code takes the full room, so both are zero and it starts at the label's top edge.
  const sheet::TLabelPlaces places = sheet::PlaceOnLabel(box, room, true);
  EXPECT_NEAR(places.CodeXMm + room / 2, box.CentreXMm(), 1e-9);
  EXPECT_NEAR(places.CaptionTopMm, places.CodeYMm + room, 1e-9);
  EXPECT_NEAR(
      places.CodeYMm - box.YMm,
      box.YMm + box.HeightMm - places.CaptionTopMm - sheet::kCaptionBandMm - sheet::kInkMarginMm,
      1e-9);
}

}  // namespace
