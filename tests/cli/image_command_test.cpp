#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"

namespace {

using test_support::Quoted;
using test_support::Selvarqr;
using test_support::TRun;
using test_support::TScratchFolder;

const std::string kJsqrReader = SELVAR_TEST_DATA_DIR "/../jsqr/read_qr.js";
// Rasterised at 150 dots an inch, the default 1 mm modules are about 6 pixels wide.
constexpr char kRasterDpi[] = "150";

// Exactly bytes bytes of UTF-8, mixing two-byte letters with ASCII, so that byte mode holds them.
std::string TextOfBytes(std::size_t bytes) {
  constexpr std::string_view kPiece = "ação, QR ";
  std::string text;
  while (text.size() + kPiece.size() <= bytes) text += kPiece;
  text.append(bytes - text.size(), 'z');
  return text;
}

// The largest byte-mode text of each version at level L fills exactly that version.
struct TVersionText {
  int version;
  std::size_t bytes;
};
constexpr TVersionText kVersionTexts[] = {{1, 17},    {10, 271},  {20, 858},
                                          {25, 1273}, {30, 1732}, {40, 2953}};

TRun Image(const std::string& text, const std::string& out, const std::string& options,
           const TScratchFolder& scratch) {
  return Selvarqr("image " + Quoted(text) + " -o " + Quoted(out) + " " + options, scratch);
}

bool Shell(const std::string& command) {
  return std::system(command.c_str()) == 0;
}

// What command prints on stdout, or a note of its failure.
std::string ShellOutput(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "(the shell did not start)";
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, got);
  }
  const int status = ::pclose(pipe);
  return status == 0 ? output : "(status " + std::to_string(status) + ")";
}

// The bytes jsQR finds in the picture at path (any format ImageMagick reads), or a note.
std::string JsqrScan(const std::string& path) {
  return ShellOutput("convert " + Quoted(path) + " -colorspace gray -depth 8 pgm:- | node " +
                     Quoted(kJsqrReader));
}

TEST(ImageCommandTest, EveryFormatReadsBackExactlyInRealConsumers) {
  ASSERT_TRUE(Shell("test -d " + Quoted(SELVAR_TEST_DATA_DIR "/../jsqr/node_modules/jsqr")))
      << "jsQR is missing: run scripts/install-deps.sh";
  for (const TVersionText& entry : kVersionTexts) {
    SCOPED_TRACE("version " + std::to_string(entry.version));
    TScratchFolder scratch;
    const std::string text = TextOfBytes(entry.bytes);

    ASSERT_EQ(Image(text, scratch / "s.png", "", scratch).Status, 0);
    EXPECT_EQ(test_support::ZbarScan(scratch / "s.png"), text);
    EXPECT_EQ(JsqrScan(scratch / "s.png"), text);

    ASSERT_EQ(Image(text, scratch / "s.svg", "", scratch).Status, 0);
    ASSERT_TRUE(Shell("rsvg-convert -d " + std::string(kRasterDpi) + " -p " + kRasterDpi + " " +
                      Quoted(scratch / "s.svg") + " -o " + Quoted(scratch / "svg.png")));
    EXPECT_EQ(test_support::ZbarScan(scratch / "svg.png"), text);

    ASSERT_EQ(Image(text, scratch / "s.pdf", "", scratch).Status, 0);
    // A second reader of PDF checks the file's structure: its objects, their offsets, the page's
    // deflated stream.
    EXPECT_TRUE(Shell("qpdf --check " + Quoted(scratch / "s.pdf") + " >/dev/null"));
    ASSERT_TRUE(Shell("pdftoppm -r " + std::string(kRasterDpi) + " -png -singlefile " +
                      Quoted(scratch / "s.pdf") + " " + Quoted(scratch / "pdf")));
    EXPECT_EQ(test_support::ZbarScan(scratch / "pdf.png"), text);
  }
}

TEST(ImageCommandTest, WholePixelModulesAndPrintedSizesAreAsAsked) {
  TScratchFolder scratch;
  // Version 1 with the default quiet zone of 4: 29 modules a side.
  const struct {
    const char* file;
    const char* options;
    const char* command;  // prints what is checked
    const char* expected;
  } cases[] = {
      {"a.png", "", "identify -format '%w %h %[type]'", "232 232 Bilevel"},
      {"b.png", "--module-pixels 3 --quiet-zone 0", "identify -format '%w %h'", "63 63"},
      {"c.png", "--size 100", "identify -format '%w %h'", "100 100"},
      {"d.jpg", "--module-pixels 2", "identify -format '%w %h'", "58 58"},
      // 29 modules of 0.5 mm: 14.5 mm, 41.10 points.
      {"e.pdf", "--module-mm 0.5", "pdfinfo", "Page size:       41.1024 x 41.1024 pts"},
      {"f.svg", "--module-mm 0.5", "grep -o 'width=\"[0-9.]*pt\"'", "width=\"41.102362pt\""},
      {"noname", "--format pdf", "file -b --mime-type", "application/pdf"},
      // Each documented limit is taken (file reads the size without decoding the picture).
      {"g.png", "--module-pixels 1", "file -b", "PNG image data, 29 x 29,"},
      {"h.png", "--module-pixels 100", "file -b", "PNG image data, 2900 x 2900,"},
      {"i.png", "--quiet-zone 100 --module-pixels 1", "file -b", "PNG image data, 221 x 221,"},
      {"j.png", "--size 21 --quiet-zone 0", "file -b", "PNG image data, 21 x 21,"},
      {"k.png", "--size 20000", "file -b", "PNG image data, 20000 x 20000, 1-bit grayscale"},
      // 29 modules of 0.1 mm and of 10 mm: 2.9 mm and 290 mm.
      {"l.pdf", "--module-mm 0.1", "pdfinfo", "Page size:       8.22047 x 8.22047 pts"},
      {"m.svg", "--module-mm 10", "grep -o 'width=\"[0-9.]*pt\"'", "width=\"822.047244pt\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(Image("Olá", scratch / c.file, c.options, scratch).Status, 0);
    const std::string said = ShellOutput(c.command + (" " + Quoted(scratch / c.file)));
    EXPECT_NE(said.find(c.expected), std::string::npos) << said;
  }
  // Whole pixels, centred: 100 = 29 x 3 + 13, 6 pixels of white before and 7 after.
  EXPECT_EQ(
      ShellOutput("convert " + Quoted(scratch / "c.png") + " -trim -format '%w %h %X %Y' info:"),
      "63 63 +18 +18");  // the quiet zone of 4 modules is 12 pixels, after the 6
  EXPECT_EQ(test_support::ZbarScan(scratch / "c.png"), "Olá");
  EXPECT_EQ(test_support::ZbarScan(scratch / "d.jpg"), "Olá");
}

TEST(ImageCommandTest, AJpegWithoutSizeOptionsIsTheJpegCommandsPicture) {
  TScratchFolder scratch;
  for (const std::string& text : {std::string("Olá"), std::string(1200, '7')}) {
    ASSERT_EQ(Image(text, scratch / "image.jpeg", "", scratch).Status, 0);
    ASSERT_EQ(
        Selvarqr("jpeg " + Quoted(text) + " -o " + Quoted(scratch / "jpeg.jpg"), scratch).Status,
        0);
    EXPECT_EQ(test_support::ReadBytes(scratch / "image.jpeg"),
              test_support::ReadBytes(scratch / "jpeg.jpg"));
  }
}

TEST(ImageCommandTest, WrongValuesAreOneLineWithStatusTwoAndNothingWritten) {
  TScratchFolder scratch;
  const struct {
    const char* out;
    const char* options;
    const char* says;
  } cases[] = {
      {"a.gif", "", "cannot tell the format"},
      {"a", "--format gif", "unknown format 'gif'"},
      {"a.png", "--format svg", "does not match"},
      {"a.svg", "--module-pixels 3", "svg takes --module-mm"},
      {"a.pdf", "--size 300", "pdf takes --module-mm"},
      {"a.png", "--module-mm 1", "png takes --module-pixels"},
      {"a.png", "--module-pixels 3 --size 300", "not both"},
      {"a.png", "--module-pixels 0", "from 1 to 100, not '0'"},
      {"a.png", "--module-pixels 2x", "not '2x'"},
      {"a.png", "--size 20", "narrower than the symbol's 29 modules"},
      {"a.png", "--size 20001", "from 1 to 20000"},
      {"a.png", "--module-pixels 100 --quiet-zone 100", "22100 pixels wide"},
      {"a.png", "--quiet-zone -1", "from 0 to 100"},
      {"a.pdf", "--module-mm 0.05", "millimetres from 0.1 to 10"},
      {"a.pdf", "--module-mm nan", "not 'nan'"},
      {"a.pdf", "--module-mm", "needs a value"},
      // One rule for every number: digits only (and one point for millimetres), each option once.
      {"a.png", "--size ' 100'", "not ' 100'"},
      {"a.png", "--size +100", "not '+100'"},
      {"a.png", "--module-pixels -3", "not '-3'"},
      {"a.pdf", "--module-mm ' 1'", "not ' 1'"},
      {"a.pdf", "--module-mm 1e0", "not '1e0'"},
      {"a.pdf", "--module-mm .", "not '.'"},
      {"a.png", "--size 100 --size 200", "--size given twice"},
      {"a.png", "--quiet-zone 1 --quiet-zone 1", "--quiet-zone given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.out) + " " + c.options);
    const TRun run = Image("Olá", scratch / c.out, c.options, scratch);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(scratch / c.out));
  }
}

TEST(ImageCommandTest, ATextThatFitsNoSymbolWritesNothingWithStatusThree) {
  TScratchFolder scratch;
  const TRun run = Image(std::string(2954, 'a'), scratch / "long.png", "", scratch);
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err, "selvarqr image: text too long: 2954 of 2953 bytes; nothing written\n");
  EXPECT_FALSE(std::filesystem::exists(scratch / "long.png"));
}

// A path with control characters reaches the terminal escaped, as batch and jpeg print theirs.
TEST(ImageCommandTest, ControlCharactersInPathsAreEscapedAsTheOtherCommandsDo) {
  TScratchFolder scratch;
  const struct {
    std::string Out;
    int Status;
  } cases[] = {
      {scratch / "a\x1b[31m.gif", 2},     // the format cannot be told: a usage error
      {scratch / "no\x1b[31m/a.png", 1},  // the folder is missing: an export error
  };
  for (const auto& c : cases) {
    const TRun run = Image("Olá", c.Out, "", scratch);
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_EQ(run.Err.find('\x1b'), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("\\x1b[31m"), std::string::npos) << run.Err;
  }
}

TEST(ImageCommandTest, HelpShowsEveryOptionWithItsDefault) {
  TScratchFolder scratch;
  const TRun run = Selvarqr("image --help", scratch);
  EXPECT_EQ(run.Status, 0);
  for (const char* shown : {"--format FORMAT", "--module-pixels N", "(default 8)", "--size PIXELS",
                            "--module-mm X", "(default 1)", "--quiet-zone N", "(default 4)"}) {
    EXPECT_NE(run.Out.find(shown), std::string::npos) << shown;
  }
}

}  // namespace
