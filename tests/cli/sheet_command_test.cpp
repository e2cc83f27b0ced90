#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/pdf_text.h"
#include "tests/support/rendered_page.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/sha256sum.h"
#include "tests/support/zbar_scan.h"

namespace {

using test_support::PdfText;
using test_support::Quoted;
using test_support::Selvarqr;
using test_support::TGreyPicture;
using test_support::TRun;
using test_support::TScratchFolder;

constexpr int kDpi = 300;
constexpr double kMmPerInch = 25.4;
constexpr int kRows = 30;
constexpr double kCentreToleranceMm = 0.3;
// Two lines of 8 pt captions at 1.2 lines, and the 1.5 mm kept clear under them, under the code:
// the code's centre sits half of it above the label's.
constexpr double kCaptionBandMm = 2 * 8 * 1.2 * kMmPerInch / 72 + 1.5;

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

struct TSheetRefusal {
  const char* Name;
  std::string List;  // the list file's bytes
  std::string Options;
  int Status;
  const char* Told;  // in stderr
  bool Written = false;
};

const std::string kTwoRows = "a;um\r\nb;dois\r\n";

const TSheetRefusal kRefusals[] = {
    {"label_too_small_for_any_code", kTwoRows, "--layout custom:2x2,20x6,5x5", 2,
     "a label of 20 mm x 6 mm with its caption leaves no room for a code (try --caption none)"},
    {"label_too_small_without_caption", kTwoRows, "--layout custom:2x2,2x2,5x5 --caption none", 2,
     "too small for any code: its modules would be under 0.1 mm"},
    {"code_mm_larger_than_the_label", kTwoRows, "--layout L7651 --code-mm 30", 2,
     "a code of 30 mm with its quiet zone does not fit"},
    {"start_past_the_sheet", kTwoRows, "--layout L7160 --start 22", 2,
     "--start 22 is past the sheet: L7160 has 21 labels"},
    {"unreadable_template_file", kTwoRows, "--layout X-1 --templates /nonexistent/t.xml", 2,
     "cannot read the template file '/nonexistent/t.xml': No such file or directory"},
    {"template_file_a_device", kTwoRows, "--layout X-1 --templates /dev/zero", 2,
     "cannot read the template file '/dev/zero': Is a device, not a regular file"},
    {"unknown_layout", kTwoRows, "--layout L9999", 2,
     "unknown layout 'L9999' (see 'selvarqr sheet --list-layouts')"},
    {"page_size_of_a_named_layout", kTwoRows, "--layout L7160 --page-size letter", 2,
     "--page-size is for a custom layout; L7160 has its own page"},
    {"custom_past_the_page", kTwoRows, "--layout custom:3x1,80x30,0x0 --page-size letter", 2,
     "its labels go past the page's edge"},
    {"both_sizes", kTwoRows, "--code-mm 20 --module-mm 0.5", 2,
     "give --code-mm or --module-mm, not both"},
    {"caption_third_line", kTwoRows, "--caption '{n}' --caption b --caption c", 2,
     "--caption takes at most 2 templates, a line each"},
    {"caption_kind_and_template", kTwoRows, "--caption text --caption '{n}'", 2,
     "--caption '{n}' cannot go with --caption name, text or none"},
    {"caption_column_without_spreadsheet", kTwoRows, "--caption '{Produto}'", 2,
     "{Produto} names a spreadsheet column: read LIST with --csv"},
    {"zero_rows", "sem separador\r\n", "", 1, "gave no row"},
    {"text_too_long", "a;um\r\nb;" + std::string(3000, 'x') + "\r\nc;tres\r\n", "", 1,
     "row 2 (b, sheet 1 label 2): text too long: 3000 of 2953 bytes", true},
    {"module_too_large_for_one_row", "a;um\r\nb;" + std::string(300, 'x') + "\r\n",
     "--layout L7651 --module-mm 0.4", 1,
     "row 2 (b, sheet 1 label 2): its code is larger than the label at --module-mm 0.4", true},
    {"small_modules_warned", "a;" + std::string(1000, 'x') + "\r\n", "--layout L7651", 0,
     "warning: 1 code has modules under 0.33 mm (the smallest 0.1", true},
    {"small_modules_name_their_rows",
     "a;um\r\n" +
         [] {
           std::string rows;
           for (int row = 2; row <= 13; ++row) rows += "b;" + std::string(1000, 'x') + "\r\n";
           return rows;
         }(),
     "--layout L7651", 0, "at a normal distance: rows 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 2 more\n",
     true},
    // A private-use character of the last plane: no font of a system has it.
    {"caption_character_no_font_has", "caixa \U0010FFFD;um\r\n", "", 0,
     "warning: row 1 (caixa \U0010FFFD): no installed font has U+10FFFD '\U0010FFFD' of its "
     "caption, drawn as a box\n",
     true},
    {"dpi_without_verify", kTwoRows, "--dpi 600", 2, "--dpi is for --verify"},
    {"dpi_out_of_range", kTwoRows, "--verify --dpi 5000", 2,
     "--dpi takes dots an inch from 72 to 1200, not '5000'"},
};

class SheetRefusalTest : public testing::TestWithParam<TSheetRefusal> {};

// What the command cannot do is told on one line, with the status --help gives; a refused run
// or one without rows writes no file.
TEST_P(SheetRefusalTest, TellsWhatIsWrong) {
  const TSheetRefusal& c = GetParam();
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "list.txt", c.List);
  const std::string pdf = scratch / "labels.pdf";
  const TRun run = Selvarqr(
      "sheet " + Quoted(scratch / "list.txt") + " -o " + Quoted(pdf) + " " + c.Options, scratch);
  EXPECT_EQ(run.Status, c.Status) << run.Err;
  EXPECT_NE(run.Err.find(c.Told), std::string::npos) << run.Err;
  EXPECT_EQ(std::filesystem::exists(pdf), c.Written);
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetRefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.Name); });

// A caption of 2,000 characters is cut with "…" after two lines of the smallest size, on its
// label; the code above it still reads.
TEST(SheetCommandTest, ACaptionOfTwoThousandCharactersIsCut) {
  TScratchFolder scratch;
  std::string name;
  for (int word = 0; name.size() < 2000; ++word) name += "palavra" + std::to_string(word) + " ";
  name.resize(2000);
  test_support::WriteBytes(scratch / "list.txt", name + ";o texto\r\n");
  const std::string pdf = scratch / "labels.pdf";
  const TRun run =
      Selvarqr("sheet " + Quoted(scratch / "list.txt") + " -o " + Quoted(pdf), scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("palavra0 palavra1"), std::string::npos) << text;
  EXPECT_NE(text.find("…"), std::string::npos) << text;
  EXPECT_EQ(text.find("palavra100"), std::string::npos);
  const TGreyPicture page = test_support::RenderPage(pdf, 1, kDpi, scratch / "page");
  test_support::WriteCut(page, Pixels(7.25), Pixels(15.15), Pixels(63.5), Pixels(38.1),
                         scratch / "label.pgm");
  EXPECT_EQ(test_support::ZbarScan(scratch / "label.pgm"), "o texto");
}

constexpr char kTemplate[] = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Selvar Test" part="1234" size="US-Letter" _description="Test labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="3in" height="2.5in" round="0.1in" x_waste="0" y_waste="0">
      <Markup-margin size="0.1in"/>
      <Layout nx="2" ny="4" x0="1in" y0="0.5in" dx="3.5in" dy="2.5in"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)";

// A gLabels template file is read with --templates and its sheet used by name.
TEST(SheetCommandTest, UsesAGlabelsTemplate) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "test-templates.xml", kTemplate);
  test_support::WriteBytes(scratch / "list.txt", ListOf(3));
  const std::string pdf = scratch / "labels.pdf";
  const std::string templates = " --templates " + Quoted(scratch / "test-templates.xml");
  const TRun listed = Selvarqr("sheet --list-layouts" + templates, scratch);
  EXPECT_EQ(listed.Status, 0);
  EXPECT_NE(listed.Out.find("Selvar-Test-1234  2x4  76.2x63.5mm  Letter  Test labels"),
            std::string::npos)
      << listed.Out;
  const TRun run = Selvarqr("sheet " + Quoted(scratch / "list.txt") + " -o " + Quoted(pdf) +
                                " --layout selvar-test-1234" + templates,
                            scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(test_support::PdfPageSize(pdf), "612 x 792 pts (letter)");
  const TGreyPicture page = test_support::RenderPage(pdf, 1, kDpi, scratch / "page");
  std::vector<std::string> cuts;
  for (int label = 0; label < 3; ++label) {
    cuts.push_back(scratch / ("label-" + std::to_string(label) + ".pgm"));
    test_support::WriteCut(page, Pixels(25.4 + (label % 2) * 88.9), Pixels(12.7 + label / 2 * 63.5),
                           Pixels(76.2), Pixels(63.5), cuts.back());
  }
  EXPECT_EQ(test_support::ZbarScanFiles(cuts), RowText(1) + RowText(2) + RowText(3));
}

// Without glabels-data the built-in sheets are all there and nothing is said about templates.
TEST(SheetCommandTest, ListsTheBuiltInLayoutsWithoutTheTemplates) {
  if (std::filesystem::exists("/usr/share/libglabels-3.0/templates")) {
    GTEST_SKIP() << "glabels-data is installed";
  }
  TScratchFolder scratch;
  const TRun run = Selvarqr("sheet --list-layouts", scratch);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 8);
  EXPECT_NE(run.Out.find("L7651  5x13  38.1x21.2mm  A4"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("5160  3x10  66.67x25.4mm  Letter"), std::string::npos) << run.Out;
}

}  // namespace

namespace {

// A verified run of three sheets reads every label back from the PDF as written, but one: a long
// text on a small label, whose modules are a pixel at 300 dpi, is named by sheet, label and row,
// the status is 1, and the manifest says which label of which row holds which text.
TEST(SheetCommandTest, VerifyNamesTheLabelThatDoesNotReadBack) {
  constexpr int kLabels = 140;  // L7651: 65 labels a sheet
  constexpr int kPlanted = 70;  // sheet 2, label 5
  TScratchFolder scratch;
  std::string list;
  std::vector<std::string> names, texts;
  for (int row = 1; row <= kLabels; ++row) {
    names.push_back(row == 7 ? "caixa, 7" : "peça-" + std::to_string(row));
    texts.push_back(row == kPlanted ? std::string(1000, 'x') : RowText(row));
    list += names.back() + ";" + texts.back() + "\r\n";
  }
  test_support::WriteBytes(scratch / "list.txt", list);
  const std::string pdf = scratch / "labels.pdf";
  const TRun run = Selvarqr("sheet " + Quoted(scratch / "list.txt") + " -o " + Quoted(pdf) +
                                " --layout L7651 --verify --manifest " + Quoted(scratch / "m.csv"),
                            scratch);
  EXPECT_EQ(run.Status, 1) << run.Err;
  EXPECT_NE(run.Out.find("139 labels read back, 1 not\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Err.find("sheet 2 label 5 (row 70, peça-70) does not read back: "),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(run.Err.find("does not read back", run.Err.find("does not read back") + 1),
            std::string::npos)
      << run.Err;

  std::string expected;
  for (int row = 1; row <= kLabels; ++row) {
    const std::string textFile = scratch / "text";
    test_support::WriteBytes(textFile, texts[row - 1]);
    const std::string name = row == 7 ? "\"caixa, 7\"" : names[row - 1];
    expected += std::to_string((row - 1) / 65 + 1) + "," + std::to_string((row - 1) % 65 + 1) +
                "," + std::to_string(row) + "," + name + "," + test_support::Sha256Sum(textFile) +
                (row == kPlanted ? ",no" : ",yes") + "\r\n";
  }
  EXPECT_EQ(test_support::ReadBytes(scratch / "m.csv"), expected);
}

}  // namespace
// With a logo every code is proven before it is drawn; a row whose symbol has no room for one is
// left blank and told, the rows after it keep their places.
TEST(SheetCommandTest, CodesWithALogoReadBackAndARowWithoutRoomIsLeftBlank) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "list.txt",
                           ListOf(1) + "curta;x\r\n" + "peça-3;" + RowText(3) + "\r\n");
  const std::string pdf = scratch / "labels.pdf";
  const TRun run = Selvarqr("sheet " + Quoted(scratch / "list.txt") + " -o " + Quoted(pdf) +
                                " --layout custom:2x2,90x90,10x10 --logo " +
                                Quoted(SELVAR_TEST_DATA_DIR "/logo/drawing.svg"),
                            scratch);
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("row 2 (curta, sheet 1 label 2): version 1 at level H has no room for a "
                         "logo"),
            std::string::npos)
      << run.Err;
  const TGreyPicture page = test_support::RenderPage(pdf, 1, kDpi, scratch / "page");
  std::vector<std::string> cuts;
  for (const int label : {0, 2}) {
    cuts.push_back(scratch / ("label-" + std::to_string(label) + ".pgm"));
    test_support::WriteCut(page, Pixels(10 + (label % 2) * 90), Pixels(10 + label / 2 * 90),
                           Pixels(90), Pixels(90), cuts.back());
  }
  EXPECT_EQ(test_support::ZbarScanFiles(cuts), RowText(1) + RowText(3));
}
