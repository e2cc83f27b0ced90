#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/rendered_page.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"

namespace {

using test_support::Quoted;
using test_support::Selvarqr;
using test_support::TGreyPicture;
using test_support::TRun;
using test_support::TScratchFolder;

constexpr int kDpi = 300;
constexpr double kMmPerInch = 25.4;
constexpr int kRows = 30;
constexpr double kCentreToleranceMm = 0.3;
// Two lines of 8 pt captions at 1.2 lines, under the code: the code's centre sits half of it
// above the label's.
constexpr double kCaptionBandMm = 2 * 8 * 1.2 * kMmPerInch / 72;

// A sheet as its maker publishes it, in millimetres, written here again so that a slip in the
// program's table shows.
struct TPublishedSheet {
  const char* Layout;
  const char* PageSize;  // as pdfinfo tells it
  int Columns, Rows;
  double Width, Height, Left, Top, PitchX, PitchY;
  int Start;
  bool Captions;
};

constexpr double In(double inches) {
  return inches * kMmPerInch;
}

const TPublishedSheet kSheets[] = {
    {"L7160", "595.276 x 841.89 pts (A4)", 3, 7, 63.5, 38.1, 7.25, 15.15, 66.0, 38.1, 1, true},
    {"A4-3x8", "595.276 x 841.89 pts (A4)", 3, 8, 70, 37, 0, 0.5, 70, 37, 5, false},
    {"L7163", "595.276 x 841.89 pts (A4)", 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1, 14, true},
    {"A4-4x10", "595.276 x 841.89 pts (A4)", 4, 10, 48.5, 25.4, 8, 21.5, 48.5, 25.4, 2, true},
    {"L7651", "595.276 x 841.89 pts (A4)", 5, 13, 38.1, 21.2, 4.75, 10.7, 40.6, 21.2, 60, true},
    {"A4-2x4", "595.276 x 841.89 pts (A4)", 2, 4, 99.1, 67.7, 4.65, 13.1, 101.6, 67.7, 3, false},
    {"5160", "612 x 792 pts (letter)", 3, 10, In(2.625), In(1), In(0.1875), In(0.5), In(2.75),
     In(1), 7, true},
    {"5163", "612 x 792 pts (letter)", 2, 5, In(4), In(2), In(0.15625), In(0.5), In(4.1875), In(2),
     1, true},
};

int Pixels(double mm) {
  return static_cast<int>(std::lround(mm / kMmPerInch * kDpi));
}
double Millimetres(double pixels) {
  return pixels * kMmPerInch / kDpi;
}

// Row i's text: not only ASCII, so that the bytes are checked exactly.
std::string RowText(int row) {
  return "Etiqueta nº " + std::to_string(row) + " — ação";
}

std::string ListOf(int rows) {
  std::string list;
  for (int row = 1; row <= rows; ++row) {
    list += "peça-" + std::to_string(row) + ";" + RowText(row) + "\r\n";
  }
  return list;
}

struct TCentre {
  double X = NAN, Y = NAN;
};

// The centre of the one code in the box of page (pixels): a code is square and its top row of
// modules holds two finder patterns, at its left and right edges, so its top edge and the width
// there place it whatever is drawn under it.
TCentre CodeCentre(const TGreyPicture& page, int x, int y, int width, int height) {
  const auto dark = [&](int column, int row) { return page.At(column, row) < 128; };
  for (int row = std::max(0, y); row < std::min(y + height, page.Height); ++row) {
    int left = -1, right = -1;
    for (int column = std::max(0, x); column < std::min(x + width, page.Width); ++column) {
      if (!dark(column, row)) continue;
      if (left < 0) left = column;
      right = column;
    }
    if (left < 0) continue;
    const double side = right + 1 - left;
    return {Millimetres(left + side / 2), Millimetres(row + side / 2)};
  }
  return {};
}

class SheetLayoutTest : public testing::TestWithParam<TPublishedSheet> {};

// Every label of every sheet reads back to its row's exact text in row order from --start, at
// the page size the maker gives, its code centred on the label (code and caption together
// centred down it when captions are drawn).
TEST_P(SheetLayoutTest, EveryLabelReadsBackInOrderAtItsPlace) {
  const TPublishedSheet& sheet = GetParam();
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "list.txt", ListOf(kRows));
  const std::string pdf = scratch / "labels.pdf";
  const TRun run = Selvarqr(
      "sheet " + Quoted(scratch / "list.txt") + " -o " + Quoted(pdf) + " --layout " + sheet.Layout +
          " --start " + std::to_string(sheet.Start) + (sheet.Captions ? "" : " --caption none"),
      scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(test_support::PdfPageSize(pdf), sheet.PageSize);

  const int perSheet = sheet.Columns * sheet.Rows;
  int label = sheet.Start - 1, pageNumber = 1;
  TGreyPicture page = test_support::RenderPage(pdf, pageNumber, kDpi, scratch / "page");
  std::vector<std::string> cuts;
  std::string texts;
  for (int row = 1; row <= kRows; ++row, ++label) {
    if (label == perSheet) {
      label = 0;
      page = test_support::RenderPage(pdf, ++pageNumber, kDpi, scratch / "page");
    }
    ASSERT_FALSE(page.Grey.empty()) << "page " << pageNumber;
    const double x = sheet.Left + (label % sheet.Columns) * sheet.PitchX;
    const double y = sheet.Top + (label / sheet.Columns) * sheet.PitchY;
    cuts.push_back(scratch / ("label-" + std::to_string(row) + ".pgm"));
    texts += RowText(row);
    test_support::WriteCut(page, Pixels(x), Pixels(y), Pixels(sheet.Width), Pixels(sheet.Height),
                           cuts.back());
    const TCentre centre =
        CodeCentre(page, Pixels(x), Pixels(y), Pixels(sheet.Width), Pixels(sheet.Height));
    EXPECT_NEAR(centre.X, x + sheet.Width / 2, kCentreToleranceMm) << "row " << row;
    EXPECT_NEAR(centre.Y, y + sheet.Height / 2 - (sheet.Captions ? kCaptionBandMm / 2 : 0),
                kCentreToleranceMm)
        << "row " << row;
  }
  EXPECT_EQ(test_support::ZbarScanFiles(cuts), texts);
  EXPECT_EQ(test_support::RenderPage(pdf, pageNumber + 1, kDpi, scratch / "past").Grey.size(), 0u)
      << "a sheet past the last label";
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SheetLayoutTest, testing::ValuesIn(kSheets),
                         [](const testing::TestParamInfo<TPublishedSheet>& info) {
                           std::string name = info.param.Layout;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return "layout_" + name;
                         });

}  // namespace
