/*
 * Checks the --logo option of the image and batch commands from the outside: each test runs the
 * program in a scratch folder and looks at its exit status, its messages and the files it leaves.
 * A refused picture must not appear on disk. Accepted pictures must come out byte for byte the
 * same twice, and zbar, a reader apart from the program, must get the text back from the PNG and
 * JPEG ones. The logos come from the test data folder, joined into shell command lines that Quoted
 * guards where a path or text is variable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// Goes into the command lines without quotes, so the test data folder's path must hold no space or
// other character that the shell treats specially.
const std::string kLogos = SELVAR_TEST_DATA_DIR "/logo/";
// Its 47 bytes settle the versions named in the messages below: they pass the 44 that version 5
// holds at level H and the 32 that version 2 holds at level L, giving versions 6 and 3.
constexpr char kUrl[] = "https://loja.example.pt/produto/cafe-moido-250g";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(LogoOptionTest, ImageRefusesWhatCannotBeReadAndWritesNothing) {
  TScratchFolder scratch;
  std::ofstream(scratch / "text.png") << "not a picture";
  const struct {
    // Appended to the command as shell words, so a path that needs quotes must bring them.
    std::string options;
    // A part of stderr, not the whole. The first case stops at "0." so that the exact share is
    // left open.
    std::string said;
  } cases[] = {
      {"--logo " + kLogos + "square.png --logo-size 0.5",
       "a logo of 0.500 of the width is too large for version 6 at level H: the largest that "
       "fits is 0."},
      {"--logo " + kLogos + "square.png --level L",
       "version 3 at level L has no room for a logo: the smallest (3 modules wide) covers more "
       "codewords than its error correction can spare; level H repairs the most"},
      {"--logo-size 0.2", "--logo-size needs --logo FILE"},
      {"--logo " + kLogos + "square.png --logo-size 0.7", "--logo-size takes the share"},
      {"--logo " + Quoted(scratch / "text.png"),
       "cannot use the logo \"" + scratch / "text.png" + "\": it is not a PNG, JPEG or SVG"},
  };
  // The cases share one folder and one output name, so a case that wrongly wrote a.png would fail
  // the ones after it too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const TRun run = Selvarqr(
        "image " + Quoted(kUrl) + " -o " + Quoted(scratch / "a.png") + " " + c.options, scratch);
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(Contains(run.Err, c.said)) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(scratch / "a.png"));
  }
  // Version 1 has no room for the smallest logo between its finder patterns.
  const TRun small = Selvarqr(
      "image Olá -o " + Quoted(scratch / "a.png") + " --logo " + kLogos + "square.png", scratch);
  EXPECT_EQ(small.Status, 2);
  EXPECT_TRUE(Contains(
      small.Err,
      "version 1 at level H has no room for a logo: the smallest would reach its finder patterns"))
      << small.Err;
}

TEST(LogoOptionTest, ImageWritesTheSameReadableBytesTwice) {
  TScratchFolder scratch;
  for (const char* suffix : {"png", "jpg", "svg", "pdf"}) {
    SCOPED_TRACE(suffix);
    const std::string first = scratch / (std::string("a.") + suffix);
    const std::string second = scratch / (std::string("b.") + suffix);
    // The two runs differ in nothing but the output name, so a time, a random id or the file's own
    // name kept inside a picture would show as a difference.
    for (const std::string& out : {first, second}) {
      const TRun run = Selvarqr("image " + Quoted(kUrl) + " -o " + Quoted(out) + " --logo " +
                                    kLogos + "drawing.svg --verify",
                                scratch);
      ASSERT_EQ(run.Status, 0) << run.Err;
    }
    EXPECT_EQ(test_support::ReadBytes(first), test_support::ReadBytes(second));
  }
  // For the SVG and PDF files the check that they read is the status 0 of the --verify runs above.
  EXPECT_EQ(test_support::ZbarScan(scratch / "a.png"), kUrl);
  EXPECT_EQ(test_support::ZbarScan(scratch / "a.jpg"), kUrl);
}

TEST(LogoOptionTest, BatchReadsEveryRowBackAndRefusesARowWithoutRoomNamingIt) {
  TScratchFolder scratch;
  // The header is not counted as a row, so "curto" is row 2. Its one-byte text makes a version 1
  // symbol, which has no room for a logo.
  std::ofstream(scratch / "p.csv") << "Nome,Texto,Produto\r\n"
                                      "cafe,https://loja.example.pt/produto/cafe-moido,Café\r\n"
                                      "curto,x,Curto\r\n"
                                      "cha,https://loja.example.pt/produto/cha-verde-100g,Chá\r\n";
  const TRun run =
      Selvarqr("batch " + Quoted(scratch / "p.csv") + " --csv -o " + Quoted(scratch / "out") +
                   " --format png --logo " + kLogos + "transparent.png",
               scratch);
  // Status 1, not 2: one row was refused but the others were still written.
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(Contains(run.Err, "row 2 (curto): version 1 at level H has no room for a logo"))
      << run.Err;
  EXPECT_TRUE(Contains(run.Out, "2 files written")) << run.Out;
  EXPECT_FALSE(std::filesystem::exists(scratch / "out/curto.png"));
  // The texts come back joined with nothing between them, in the order of the files, so one
  // comparison checks both content and order.
  EXPECT_EQ(test_support::ZbarScanFiles({scratch / "out/cafe.png", scratch / "out/cha.png"}),
            "https://loja.example.pt/produto/cafe-moido"
            "https://loja.example.pt/produto/cha-verde-100g");
}

}  // namespace
