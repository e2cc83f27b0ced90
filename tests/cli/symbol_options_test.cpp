// The symbol options every command takes alike (--level, --boost-level, --eci) and the colours of
// the PNG, SVG and PDF pictures (--dark, --light), read back by zbar. The commands run through
// the shell: colours are quoted, for "#" starts a comment there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

const std::string kText = "Olá, código";
constexpr char kDarkBlue[] = "#1a237e";
constexpr char kCream[] = "#fff8dc";

// zbarimg's default text output: the payload decoded to UTF-8 by its ECI designator, or by a
// guess of the character set when it has none, then a line feed.
std::string ZbarText(const std::string& path) {
  const std::string command =
      "zbarimg --raw --nodbus -Sdisable -Sqrcode.enable -q " + Quoted(path) + " 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "(zbarimg did not start)";
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, got);
  }
  ::pclose(pipe);
  return output;
}

// image, jpeg and batch at every level, with and without the ECI, write symbols that read back
// as the text's bytes; with the ECI zbar's text shows the accented letters, without it zbar
// guesses another character set.
TEST(SymbolOptionsCommandTest, EveryPictureCommandTakesLevelAndEciAlike) {
  TScratchFolder scratch;
  {
    std::ofstream list(scratch / "lista.txt", std::ios::binary);
    list << "linha;" << kText << "\n";
  }
  for (const char* level : {"L", "M", "Q", "H"}) {
    for (const bool eci : {false, true}) {
      const std::string options = std::string("--level ") + level + (eci ? " --eci" : "");
      SCOPED_TRACE(options);
      ASSERT_EQ(
          Selvarqr("image " + Quoted(kText) + " -o " + Quoted(scratch / "i.png") + " " + options,
                   scratch)
              .Status,
          0);
      ASSERT_EQ(
          Selvarqr("jpeg " + Quoted(kText) + " -o " + Quoted(scratch / "j.jpg") + " " + options,
                   scratch)
              .Status,
          0);
      ASSERT_EQ(Selvarqr("batch " + Quoted(scratch / "lista.txt") + " -o " +
                             Quoted(scratch / "out") + " --format png --jobs 1 " + options,
                         scratch)
                    .Status,
                0);
      for (const std::string& picture :
           {scratch / "i.png", scratch / "j.jpg", scratch / "out/linha.png"}) {
        EXPECT_EQ(test_support::ZbarScan(picture), kText) << picture;
        if (eci) {
          EXPECT_EQ(ZbarText(picture), kText + "\n") << picture;
        } else {
          EXPECT_NE(ZbarText(picture), kText + "\n") << picture;
        }
      }
    }
  }
}

// grid takes the same options: the ECI changes the modules of an accented text only, and a
// raised level gives the symbol of the level it reaches.
TEST(SymbolOptionsCommandTest, GridTakesThemToo) {
  TScratchFolder scratch;
  const auto grid = [&](const std::string& arguments) {
    const TRun run = Selvarqr("grid " + arguments, scratch);
    EXPECT_EQ(run.Status, 0) << arguments << ": " << run.Err;
    return run.Out;
  };
  EXPECT_NE(grid("--eci " + Quoted(kText)), grid(Quoted(kText)));
  EXPECT_EQ(grid("--eci hello"), grid("hello"));
  EXPECT_EQ(grid("--boost-level Olá"), grid("--level H Olá"));
  EXPECT_EQ(grid("--level M --boost-level --eci Olá"), grid("--level H --eci Olá"));
}

// Dark blue on cream, as PNG, SVG and PDF, reads back; the SVG and the PNG hold those colours.
TEST(SymbolOptionsCommandTest, DarkBlueOnCreamReadsBackInEveryColourFormat) {
  TScratchFolder scratch;
  const std::string colours = "--dark " + Quoted(kDarkBlue) + " --light " + Quoted(kCream);
  for (const char* name : {"c.png", "c.svg", "c.pdf"}) {
    const TRun run = Selvarqr(
        "image " + Quoted(kText) + " -o " + Quoted(scratch / name) + " " + colours, scratch);
    ASSERT_EQ(run.Status, 0) << run.Err;
  }
  EXPECT_EQ(test_support::ZbarScan(scratch / "c.png"), kText);
  ASSERT_EQ(std::system(("rsvg-convert -d 150 -p 150 " + Quoted(scratch / "c.svg") + " -o " +
                         Quoted(scratch / "svg.png"))
                            .c_str()),
            0);
  EXPECT_EQ(test_support::ZbarScan(scratch / "svg.png"), kText);
  ASSERT_EQ(std::system(("pdftoppm -r 150 -png -singlefile " + Quoted(scratch / "c.pdf") + " " +
                         Quoted(scratch / "pdf"))
                            .c_str()),
            0);
  EXPECT_EQ(test_support::ZbarScan(scratch / "pdf.png"), kText);

  const std::string svg = test_support::ReadBytes(scratch / "c.svg");
  EXPECT_NE(svg.find(std::string("fill=\"") + kDarkBlue + "\""), std::string::npos);
  EXPECT_NE(svg.find(std::string("fill=\"") + kCream + "\""), std::string::npos);
  // The PNG's palette (PLTE) holds the two colours, dark first.
  const std::string png = test_support::ReadBytes(scratch / "c.png");
  EXPECT_NE(png.find(std::string("PLTE\x1a\x23\x7e\xff\xf8\xdc", 10)), std::string::npos);
}

// Colours that readers cannot tell apart, or the wrong way round, are refused before anything is
// written, with the rule they break; so are colours for a JPEG, which stays black on white.
TEST(SymbolOptionsCommandTest, UnreadableColoursAreRefusedNamingTheRule) {
  TScratchFolder scratch;
  const struct {
    const char* command;
    const char* out;
    const char* options;
    const char* says;
  } cases[] = {
      {"image", "a.png", "--dark '#fffde7' --light '#ffffff'",
       "contrast ratio of 1.03:1, under the 3:1"},
      {"image", "a.svg", "--dark '#f5f5dc' --light '#fff8dc'", "under the 3:1"},
      {"image", "a.pdf", "--dark '#999999'", "contrast ratio of 2.85:1"},
      {"image", "a.png", "--dark '#ffffff' --light '#000000'", "is lighter than --light #000000"},
      {"image", "a.png", "--light '#1a237e'", "--dark #000000 on --light #1a237e"},
      {"image", "a.png", "--dark 1a237e", "#rrggbb, not '1a237e'"},
      {"image", "a.png", "--dark '#12345'", "not '#12345'"},
      {"image", "a.png", "--light '#gg0000'", "not '#gg0000'"},
      {"image", "a.jpg", "--dark '#1a237e'", "jpeg is black on white"},
      {"image", "a.png", "--level X", "L, M, Q or H, not 'X'"},
      {"image", "a.png", "--eci --eci", "--eci given twice"},
      {"batch", "out", "--dark '#1a237e'", "jpeg is black on white"},
      {"batch", "out", "--format svg --dark '#eeeeee'", "under the 3:1"},
  };
  {
    std::ofstream list(scratch / "lista.txt", std::ios::binary);
    list << "linha;" << kText << "\n";
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.options);
    const std::string input =
        std::string(c.command) == "batch" ? Quoted(scratch / "lista.txt") : Quoted(kText);
    const TRun run = Selvarqr(
        std::string(c.command) + " " + input + " -o " + Quoted(scratch / c.out) + " " + c.options,
        scratch);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(scratch / c.out));
  }
}

// The designator's twelve bits count: the largest text of level L fits no symbol with it, and the
// message says so.
TEST(SymbolOptionsCommandTest, TheEciCountsInTheCapacity) {
  TScratchFolder scratch;
  const std::string text = std::string(2951, 'x') + "é";  // 2953 bytes
  EXPECT_EQ(Selvarqr("image " + Quoted(text) + " -o " + Quoted(scratch / "a.png"), scratch).Status,
            0);
  const TRun run =
      Selvarqr("image " + Quoted(text) + " -o " + Quoted(scratch / "b.png") + " --eci", scratch);
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err,
            "selvarqr image: the text fits no QR Code symbol at level L with the ECI (at most "
            "2952 bytes); nothing written\n");
}

}  // namespace
