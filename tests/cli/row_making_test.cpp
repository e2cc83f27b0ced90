// Rows made rather than typed: numbered rows without a list, templates over a spreadsheet's
// columns, copies of each row's label, and GS1 Digital Link texts from a spreadsheet; every
// label or file read back in order by zbar, and what cannot go together refused on one line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Used both to render a page and to turn millimetres into pixels; the cuts land on the labels only
// while both use the same value.
constexpr int kDpi = 300;
constexpr double kMmPerInch = 25.4;

// A sheet's labels as its maker publishes them, in millimetres.
struct TSheetGrid {
  // Labels across and labels down one sheet.
  int Columns, Rows;
  // Left and Top place the first label's corner. A pitch runs from one label's edge to the same
  // edge of the next, so the gap is pitch less size: on L7651, 40.6 - 38.1 = 2.5 mm across, and
  // 21.2 - 21.2 = 0 down.
  double Width, Height, Left, Top, PitchX, PitchY;
};
constexpr TSheetGrid kL7651 = {5, 13, 38.1, 21.2, 4.75, 10.7, 40.6, 21.2};
constexpr TSheetGrid kL7160 = {3, 7, 63.5, 38.1, 7.25, 15.15, 66.0, 38.1};

// Rounds to the nearest pixel: 38.1 mm is 38.1 / 25.4 * 300 = 450 pixels, and 21.2 mm is 250.39,
// so 250.
int Pixels(double mm) {
  return static_cast<int>(std::lround(mm / kMmPerInch * kDpi));
}

// What the first labels of the sheets of pdf read back as, one after the other in label order.
std::string ReadLabels(const std::string& pdf, const TSheetGrid& grid, int labels,
                       const TScratchFolder& scratch) {
  // Labels are counted from 0, across and then down, sheet after sheet. On L7651 label 72 is label
  // 7 of sheet 2: 7 % 5 = column 2 and 7 / 5 = row 1, both from 0.
  const int perSheet = grid.Columns * grid.Rows;
  std::vector<std::string> cuts;
  TGreyPicture page;
  for (int label = 0; label < labels; ++label) {
    const int onSheet = label % perSheet;
    // A page is rendered once, at its first label, and kept for the others; this is why page lives
    // outside the loop.
    if (onSheet == 0) {
      page = test_support::RenderPage(pdf, label / perSheet + 1, kDpi, scratch / "page");
      // Given back in place of the texts, so the caller's comparison fails and shows which page is
      // absent, and nothing is cut from an empty picture.
      if (page.Grey.empty()) return "(no page " + std::to_string(label / perSheet + 1) + ")";
    }
    // Each label needs its own file name, since the files are read together only after the loop.
    cuts.push_back(scratch / ("label-" + std::to_string(label) + ".pgm"));
    // Each corner is worked out in millimetres from the page's edge and rounded once, so rounding
    // errors do not add up along a row of labels.
    test_support::WriteCut(page, Pixels(grid.Left + (onSheet % grid.Columns) * grid.PitchX),
                           Pixels(grid.Top + (onSheet / grid.Columns) * grid.PitchY),
                           Pixels(grid.Width), Pixels(grid.Height), cuts.back());
  }
  return test_support::ZbarScanFiles(cuts);
}

TEST(RowMakingTest, SerialNumbersWithoutAListGiveTwoHundredLabelsInOrder) {
  TScratchFolder scratch;
  const std::string pdf = scratch / "ativos.pdf";
  const TRun run = Selvarqr(
      "sheet --serial 1..200 --text-template "
      "'https://inv.example.pt/a/{n:05}' --layout L7651 -o " +
          Quoted(pdf),
      scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  // A sheet of L7651 holds 65 labels: three sheets take 195 and the fourth the last 5.
  EXPECT_EQ(run.Out, "200 labels on 4 sheets written to " + pdf + "\n");
  std::string expected;
  for (int n = 1; n <= 200; ++n) {
    // Five digits and the closing null: just enough for "00200".
    char number[6];
    std::snprintf(number, sizeof number, "%05d", n);
    expected += std::string("https://inv.example.pt/a/") + number;
  }
  EXPECT_EQ(ReadLabels(pdf, kL7651, 200, scratch), expected);
  // An empty picture stands for a page that is not there, so this shows that the PDF ends at sheet
  // 4.
  EXPECT_EQ(test_support::RenderPage(pdf, 5, kDpi, scratch / "past").Grey.size(), 0u);
}

// Each row's labels follow one another, as many as its column says (0: none), the text made
// from its columns by name.
TEST(RowMakingTest, TheCopiesColumnGivesEachRowsLabelsConsecutively) {
  TScratchFolder scratch;
  // Semicolons separate the columns here and commas in other tests, with the same --csv option for
  // both.
  test_support::WriteBytes(scratch / "stock.csv",
                           "Código;Produto;Cópias\r\nA-1;Pão;2\r\nB-2;Leite;0\r\nC-3;Queijo "
                           "da Serra;3\r\nD-4;Mel;1\r\n");
  const std::string pdf = scratch / "stock.pdf";
  const TRun run = Selvarqr("sheet " + Quoted(scratch / "stock.csv") +
                                " --csv --copies-column Cópias --layout L7160 --text-template "
                                "'https://loja.example.pt/{Código}?p={Produto}' -o " +
                                Quoted(pdf),
                            scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  // 2 + 0 + 3 + 1 copies make 6 labels, within the 21 of one L7160 sheet.
  EXPECT_EQ(run.Out, "6 labels on 1 sheet written to " + pdf + "\n");
  const std::string a = "https://loja.example.pt/A-1?p=Pão";
  const std::string c = "https://loja.example.pt/C-3?p=Queijo da Serra";
  // The row with 0 copies leaves no empty label: C-3 starts right after A-1's second label.
  EXPECT_EQ(ReadLabels(pdf, kL7160, 6, scratch),
            a + a + c + c + c + "https://loja.example.pt/D-4?p=Mel");
}

// --copies over a list in the window's format, the rows numbered from --serial's START.
TEST(RowMakingTest, CopiesOfEveryRowAndNumbersFromStartAndStep) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "list.txt", "um;x\r\ndois;y\r\n");
  const std::string pdf = scratch / "list.pdf";
  const TRun run = Selvarqr("sheet " + Quoted(scratch / "list.txt") +
                                " --copies 2 --serial 10:5 --layout L7160 --text-template "
                                "'{n:03}-' -o " +
                                Quoted(pdf),
                            scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  // {n} goes up once for each row, not for each label, so the two rows give 10 and 15, each twice.
  // The dash that ends the template keeps the numbers apart in the joined texts, and the list's
  // own texts x and y are replaced.
  EXPECT_EQ(ReadLabels(pdf, kL7160, 4, scratch), "010-010-015-015-");
}

TEST(RowMakingTest, ABatchOfSerialNumbersNamesItsFilesByTheTemplate) {
  TScratchFolder scratch;
  const std::string out = scratch / "out";
  const TRun run = Selvarqr(
      "batch --serial 8..12:2 --name-template 'ATIVO-{n:05}' "
      "--text-template 'https://inv.example.pt/a/{n}' --format png -o " +
          Quoted(out),
      scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "3 files written to " + out + "\n");
  // 8..12:2 gives 8, 10 and 12, its END included. The two templates format the same number
  // separately: padded to five digits in the name, plain in the text.
  EXPECT_EQ(test_support::ZbarScanFiles(
                {out + "/ATIVO-00008.png", out + "/ATIVO-00010.png", out + "/ATIVO-00012.png"}),
            "https://inv.example.pt/a/8https://inv.example.pt/a/10https://inv.example.pt/a/12");
  // Counts the folder's entries, so that a file beyond the three read above would be noticed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out),
                          std::filesystem::directory_iterator()),
            3);
}

// A name made from a column leaves the text to the text column; a row whose text is blank gives
// no file and no number, as without a template.
TEST(RowMakingTest, ANameMadeFromAColumnKeepsTheTextColumnsTexts) {
  TScratchFolder scratch;
  // Leite's text is a single space, which counts as blank.
  test_support::WriteBytes(scratch / "stock.csv",
                           "Produto;URL\r\nPão;https://loja.example.pt/pao\r\nLeite; \r\n"
                           "Mel;https://loja.example.pt/mel\r\n");
  const std::string out = scratch / "out";
  const TRun run = Selvarqr("batch " + Quoted(scratch / "stock.csv") +
                                " --csv --text-column URL --name-template '{Produto}-{n}' "
                                "--format png -o " +
                                Quoted(out),
                            scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "2 files written to " + out + "\n");
  // Mel is the third row but takes number 2, since the blank row before it used none up.
  EXPECT_EQ(test_support::ZbarScanFiles({out + "/Pão-1.png", out + "/Mel-2.png"}),
            "https://loja.example.pt/paohttps://loja.example.pt/mel");
}

// Made names follow a list's rules: a name that would leave the folder is refused for its row,
// a repeated name is counted and the last row's picture kept.
TEST(RowMakingTest, MadeNamesFollowTheRulesOfAListsNames) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "lojas.csv", "Loja,Código\r\nPorto/Sul,1\r\nSé,2\r\nSé,3\r\n");
  const std::string out = scratch / "out";
  // This run is here only for its STEP of 0; the rules on names are checked by the next one, which
  // has no --serial.
  const TRun run = Selvarqr("batch " + Quoted(scratch / "lojas.csv") +
                                " --csv --name-template '{Loja}-{n}' --text-template '{Código}' "
                                "--serial 7:0 -o " +
                                Quoted(out),
                            scratch);
  EXPECT_EQ(run.Status, 2) << run.Err;  // a STEP of 0 is refused
  const TRun made =
      Selvarqr("batch " + Quoted(scratch / "lojas.csv") +
                   " --csv --name-template '{Loja}' --text-template '{Código}' -o " + Quoted(out),
               scratch);
  // A bad name costs only its own row: the rest are written and the status is 1, unlike the 2 of a
  // wrong option.
  EXPECT_EQ(made.Status, 1) << made.Err;
  EXPECT_NE(made.Err.find("row 1 (Porto/Sul): "), std::string::npos) << made.Err;
  EXPECT_NE(made.Err.find("A file name may not contain \"/\""), std::string::npos) << made.Err;
  // Of three rows one is refused and two share the name "Sé", which leaves one file.
  EXPECT_EQ(made.Out, "1 file written to " + out +
                          "\n1 file name repeated: the last row of each was written\n");
  // The text 3 is the last row's, so the later picture replaced the earlier. With no --format
  // given, the file is a JPEG.
  EXPECT_EQ(test_support::ZbarScan(out + "/Sé.jpg"), "3");
}

// A spreadsheet of products gives each row's GS1 Digital Link address from its columns.
TEST(RowMakingTest, GtinAndLotColumnsGiveDigitalLinkAddresses) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "produtos.csv",
                           "Nome,EAN,Lote,Validade\r\nazeite,9506000134352,L/24,2027-01-31\r\n"
                           "oregaos,96385074,,\r\n");
  const std::string out = scratch / "out";
  const TRun run = Selvarqr("batch " + Quoted(scratch / "produtos.csv") +
                                " --csv --content gs1 --field gtin=EAN --field lot=Lote --field "
                                "expiry=Validade --format png -o " +
                                Quoted(out),
                            scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Codes are filled with zeros on the left to 14 digits: one zero before the 13-digit code, six
  // before the 8-digit one. The lot's "/" becomes %2F so that it does not split the path, the date
  // 2027-01-31 becomes 270131, and the second row's blank cells leave their parts out of the
  // address.
  EXPECT_EQ(test_support::ZbarScanFiles({out + "/azeite.png", out + "/oregaos.png"}),
            "https://id.gs1.org/01/09506000134352/10/L%2F24?17=270131"
            "https://id.gs1.org/01/00000096385074");
  // The first code again with its last digit changed. The weighted sum of the other twelve is 78,
  // so the right check digit is 2, not 3.
  test_support::WriteBytes(scratch / "errado.csv", "Nome,EAN\r\nazeite,9506000134353\r\n");
  const TRun wrong = Selvarqr("batch " + Quoted(scratch / "errado.csv") +
                                  " --csv --content gs1 --field gtin=EAN -o " + Quoted(out),
                              scratch);
  EXPECT_EQ(wrong.Status, 2);
  EXPECT_NE(wrong.Err.find("row 1 (azeite): gtin: check digit 3 is wrong"), std::string::npos)
      << wrong.Err;
}

// One command that must be refused. Name becomes part of the test's name, so it has to be unique
// and hold only letters, digits and underscores.
struct TRefusal {
  const char* Name;
  const char* Command;  // the list is list.txt (the window's format) or stock.csv
  // Part of the message; the rest of the line is left open.
  const char* Told;
};

// Commands run from inside the scratch folder, so their paths are bare names. A new case must
// write to x.pdf or out, the only outputs whose absence the test checks.
const TRefusal kRefusals[] = {
    {"BatchCopies", "batch list.txt --copies 2 -o out",
     "--copies and --copies-column repeat labels on a sheet; a batch writes one file for each "
     "name"},
    {"BatchCopiesColumn", "batch stock.csv --csv --copies-column 3 -o out",
     "a batch writes one file for each name"},
    {"BothCopies", "sheet stock.csv --csv --copies 2 --copies-column 3 -o x.pdf",
     "give --copies or --copies-column, not both"},
    {"CopiesZero", "sheet list.txt --copies 0 -o x.pdf", "--copies takes a number of labels"},
    {"CopiesColumnNotANumber", "sheet stock.csv --csv --copies-column Produto -o x.pdf",
     "'stock.csv', row 1: the copies column takes a number of labels from 0 to 10000, not 'Pão'"},
    {"SerialWithoutEnd", "sheet --serial 5 --text-template x -o x.pdf",
     "--serial without a list makes the rows from START to END"},
    {"SerialWithoutText", "batch --serial 1..5 -o out",
     "--serial without a list needs --text-template"},
    {"NoListNoSerial", "sheet -o x.pdf", "no LIST given"},
    {"SerialEndWithAList", "sheet list.txt --serial 1..5 -o x.pdf",
     "--serial with a list takes START[:STEP]"},
    {"SerialBackwards", "sheet --serial 9..1 --text-template x -o x.pdf",
     "--serial takes START[..END][:STEP]"},
    {"ColumnWithoutSpreadsheet", "sheet list.txt --text-template '{Código}' -o x.pdf",
     "{Código} names a spreadsheet column: read LIST with --csv"},
    {"ColumnWithoutList", "sheet --serial 1..2 --text-template '{Código}' -o x.pdf",
     "{Código} names a spreadsheet column"},
    {"ColumnNotInTheHeader", "sheet stock.csv --csv --text-template '{Preço}' -o x.pdf",
     "the header row has no column named 'Preço'"},
    {"UnclosedBrace", "sheet --serial 1..2 --text-template 'a/{n:05' -o x.pdf",
     "--text-template: a { that is not closed"},
    {"BadWidth", "batch --serial 1..2 --text-template x --name-template '{n:5}' -o out",
     "--name-template: {n:5}: the number's width is 0 and 1 to 20 digits"},
    {"TemplateWithContent",
     "batch stock.csv --csv --content gs1 --field gtin=1 --text-template x -o out",
     "--content makes the text: leave out --text-template"},
    {"BlankMadeName", "batch stock.csv --csv --name-template '{Vazio}' --text-template x -o out",
     "'stock.csv', row 1: --name-template makes a blank file name"},
    {"TooManyRows", "batch --serial 1..999999999999 --text-template x -o out",
     "--serial gives more rows than a run takes"},
};

class RowMakingRefusal : public testing::TestWithParam<TRefusal> {};

// Each case gets a folder of its own, so a file left by one cannot hide or cause a failure in
// another.
TEST_P(RowMakingRefusal, IsToldOnOneLineAndNothingIsWritten) {
  TScratchFolder scratch;
  test_support::WriteBytes(scratch / "list.txt", "um;x\r\n");
  // The cases lean on this layout: Cópias is the third column, which --copies-column 3 picks by
  // number; Produto holds "Pão", which is no number; Vazio is blank, for the blank name.
  test_support::WriteBytes(scratch / "stock.csv", "Código;Produto;Cópias;Vazio\r\nA-1;Pão;2;\r\n");
  // The third argument goes before the program in the shell line; the cd there lets messages name
  // 'stock.csv' without a folder.
  const TRun run =
      Selvarqr(GetParam().Command, scratch, "cd " + Quoted(scratch.Path().string()) + " && ");
  EXPECT_EQ(run.Status, 2) << run.Err;
  EXPECT_NE(run.Err.find(GetParam().Told), std::string::npos) << run.Err;
  // Exactly one newline: a usage text or a second message after the first would fail here.
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  EXPECT_FALSE(std::filesystem::exists(scratch / "x.pdf"));
  EXPECT_FALSE(std::filesystem::exists(scratch / "out"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RowMakingRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
