/*
 * Runs the selvarqr program with --dpi and checks the raw bytes it writes, the barcode read back
 * from the picture, and what it prints on stderr. Each test works in a scratch folder of its own,
 * and most go through one helper that builds an image command. The resolution must appear in the
 * PNG or JPEG header, drive the warning about modules too small in print, and be refused for PDF
 * or when out of range.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"

namespace {

using test_support::Quoted;
using test_support::Selvarqr;
using test_support::TRun;
using test_support::TScratchFolder;

// 300 dpi: 11811 pixels a metre in pHYs (0x2E23), unit 1 (the metre).
const std::string kPhys300 = std::string("pHYs\0\0\x2E\x23\0\0\x2E\x23\x01", 13);

// The output path is quoted but options is pasted in as it is, so the shell splits it into several
// arguments and an empty string adds none. No format is passed: the extension of output chooses
// it.
TRun Image(const std::string& output, const std::string& options, const TScratchFolder& scratch) {
  return Selvarqr("image Olá -o " + Quoted(output) + " " + options, scratch);
}

TEST(DpiOptionTest, APngRecordsItsResolution) {
  TScratchFolder scratch;
  ASSERT_EQ(Image(scratch / "a.png", "--dpi 300", scratch).Status, 0);
  EXPECT_NE(test_support::ReadBytes(scratch / "a.png").find(kPhys300), std::string::npos);
  EXPECT_EQ(test_support::ZbarScan(scratch / "a.png"), "Olá");
  // Without --dpi the chunk must be absent altogether, not present with some default density.
  ASSERT_EQ(Image(scratch / "b.png", "", scratch).Status, 0);
  EXPECT_EQ(test_support::ReadBytes(scratch / "b.png").find("pHYs"), std::string::npos);
}

// JFIF: the APP0 segment after the start of the picture holds the unit (1: dots an inch) at byte
// 13 and the densities, two bytes each, after it.
TEST(DpiOptionTest, AJpegRecordsItsDensity) {
  TScratchFolder scratch;
  ASSERT_EQ(Image(scratch / "a.jpg", "--dpi 600", scratch).Status, 0);
  const std::string bytes = test_support::ReadBytes(scratch / "a.jpg");
  // The header checks below read up to byte 17, and substr throws when its start lies past the
  // end.
  ASSERT_GT(bytes.size(), 18u);
  EXPECT_EQ(bytes.substr(6, 5), std::string("JFIF\0", 5));
  EXPECT_EQ(bytes.substr(13, 5), std::string("\x01\x02\x58\x02\x58", 5));  // 600 = 0x258
  EXPECT_EQ(test_support::ZbarScan(scratch / "a.jpg"), "Olá");
}

TEST(DpiOptionTest, ABatchRecordsItsResolution) {
  TScratchFolder scratch;
  // The field before the semicolon names the picture, hence out/um.png below.
  test_support::WriteBytes(scratch / "list.txt", "um;Olá\r\n");
  const TRun run = Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " +
                                Quoted(scratch / "out") + " --format png --dpi 300",
                            scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(test_support::ReadBytes(scratch / "out/um.png").find(kPhys300), std::string::npos);
}

struct TPrintedCase {
  const char* Name;
  const char* File;
  const char* Options;
  const char* Warned;  // empty: no warning
};

// A PNG module measures pixels / dpi x 25.4 mm: 8 pixels at 300 dpi give 0.68 mm, so no warning.
// With no resolution there is no printed size to judge, and exactly 0.33 mm is still accepted.
const TPrintedCase kPrintedCases[] = {
    // 2 pixels at 300 dpi: 0.17 mm.
    {"small_png", "a.png", "--module-pixels 2 --dpi 300",
     "warning: a module would be printed 0.17 mm wide, under 0.33 mm"},
    {"readable_png", "b.png", "--module-pixels 8 --dpi 300", ""},
    {"png_without_resolution", "c.png", "--module-pixels 1", ""},
    {"small_pdf", "d.pdf", "--module-mm 0.2",
     "warning: a module would be printed 0.2 mm wide, under 0.33 mm"},
    {"readable_svg", "e.svg", "--module-mm 0.33", ""},
};

TEST(DpiOptionTest, WarnsOfModulesPrintedUnderAThirdOfAMillimetre) {
  TScratchFolder scratch;
  for (const TPrintedCase& c : kPrintedCases) {
    SCOPED_TRACE(c.Name);
    const TRun run = Image(scratch / c.File, c.Options, scratch);
    // A warning leaves the status at 0.
    EXPECT_EQ(run.Status, 0);
    // Searching for an empty string succeeds in any output, so silence needs its own exact
    // comparison.
    if (std::string(c.Warned).empty()) {
      EXPECT_EQ(run.Err, "");
    } else {
      EXPECT_NE(run.Err.find(c.Warned), std::string::npos) << run.Err;
    }
  }
  test_support::WriteBytes(scratch / "list.txt", "um;Olá\r\n");
  // 1 pixel at 600 dpi is 25.4 / 600 = 0.042 mm, shown as 0.04.
  const TRun batch =
      Selvarqr("batch " + Quoted(scratch / "list.txt") + " -o " + Quoted(scratch / "out") +
                   " --format jpeg --module-pixels 1 --dpi 600",
               scratch);
  EXPECT_NE(batch.Err.find("warning: a module would be printed 0.04 mm"), std::string::npos)
      << batch.Err;
}

TEST(DpiOptionTest, IsRefusedForVectorPicturesAndOutOfRange) {
  TScratchFolder scratch;
  const TRun pdf = Image(scratch / "a.pdf", "--dpi 300", scratch);
  EXPECT_EQ(pdf.Status, 2);
  EXPECT_NE(pdf.Err.find("--dpi is for png and jpeg; pdf takes --module-mm"), std::string::npos)
      << pdf.Err;
  // Zero is the nearest whole number below the accepted range.
  const TRun zero = Image(scratch / "a.png", "--dpi 0", scratch);
  EXPECT_EQ(zero.Status, 2);
  EXPECT_NE(zero.Err.find("--dpi takes a whole number from 1 to 10000"), std::string::npos)
      << zero.Err;
}

}  // namespace
