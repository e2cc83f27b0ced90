#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"

namespace {

using test_support::TRun;
using test_support::TScratchFolder;

TRun Grid(const std::string& arguments, const TScratchFolder& scratch) {
  return test_support::Selvarqr("grid " + arguments, scratch);
}

TEST(GridCommandTest, PrintsTheImageRowByRowWithItsQuietZone) {
  TScratchFolder scratch;
  const TRun run = Grid("--quiet-zone 1 'HELLO WORLD'", scratch);
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Version 1 (21 modules) with one light module around it: 23 lines of 23 characters.
  ASSERT_EQ(run.Out.size(), 23u * 24u);
  EXPECT_EQ(run.Out.substr(0, 24), std::string(23, '0') + "\n");
  EXPECT_EQ(run.Out.substr(24, 9), "011111110");          // the top of the top-left finder pattern
  EXPECT_EQ(run.Out.substr(24 + 14, 10), "011111110\n");  // and of the top-right one
  EXPECT_EQ(run.Err, "");
}

TEST(GridCommandTest, TheFileIsReadAsUtf8WithItsLineBreaksAndWithoutItsMark) {
  TScratchFolder scratch;
  std::ofstream(scratch / "with-mark.txt", std::ios::binary) << "\xEF\xBB\xBFlinha\r\nfim\n";
  std::ofstream(scratch / "plain.txt", std::ios::binary) << "linha\r\nfim\n";
  std::ofstream(scratch / "no-final-break.txt", std::ios::binary) << "linha\r\nfim";
  const TRun withMark = Grid("--file '" + (scratch / "with-mark.txt") + "'", scratch);
  const TRun plain = Grid("--file '" + (scratch / "plain.txt") + "'", scratch);
  const TRun shorter = Grid("--file '" + (scratch / "no-final-break.txt") + "'", scratch);
  const TRun argument = Grid("\"$(printf 'linha\\r\\nfim')\"", scratch);
  ASSERT_EQ(withMark.Status, 0);
  EXPECT_EQ(withMark.Out, plain.Out);
  EXPECT_NE(shorter.Out, plain.Out);  // the final line break is text too
  EXPECT_EQ(argument.Out, shorter.Out);
}

TEST(GridCommandTest, EncodingsChooseTheModeAndTheDefaultIsPlainUtf8) {
  TScratchFolder scratch;
  const std::string utf8 = Grid("--encoding utf8 ação", scratch).Out;
  EXPECT_EQ(Grid("ação", scratch).Out, utf8);
  EXPECT_NE(Grid("--encoding utf8-with-bom ação", scratch).Out, utf8);
  EXPECT_NE(Grid("--encoding iso-8859-1 ação", scratch).Out, utf8);
  // 25 digits are version 1 in numeric mode but version 2 in byte mode.
  EXPECT_EQ(Grid("--quiet-zone 0 --encoding auto 1234567890123456789012345", scratch).Out.size(),
            21u * 22u);
  EXPECT_EQ(Grid("--quiet-zone 0 1234567890123456789012345", scratch).Out.size(), 25u * 26u);
  // Every setting the symbol object's default: the empty text in auto mode is the version-1
  // symbol holding the byte-order mark alone.
  const TRun empty = Grid("--encoding auto --quiet-zone 4 ''", scratch);
  EXPECT_EQ(empty.Status, 0) << empty.Err;
  EXPECT_EQ(empty.Out.size(), 29u * 30u);
  EXPECT_EQ(empty.Out, Grid("--encoding utf8-with-bom --quiet-zone 4 ''", scratch).Out);
}

// Every command reads "--", options and values alike: after "--" all is an operand, and an
// option's value is the next argument as it is.
TEST(GridCommandTest, AfterTheEndOfOptionsEveryArgumentIsText) {
  TScratchFolder scratch;
  for (const char* text : {"-h", "--help", "--level"}) {
    SCOPED_TRACE(text);
    std::ofstream(scratch / "text.txt", std::ios::binary) << text;
    const TRun operand = Grid("-- " + test_support::Quoted(text), scratch);
    EXPECT_EQ(operand.Status, 0) << operand.Err;
    EXPECT_EQ(operand.Out,
              Grid("--file " + test_support::Quoted(scratch / "text.txt"), scratch).Out);
    EXPECT_FALSE(operand.Out.starts_with("Usage"));
  }
}

// M, Q and H take more room than L for the same text: each level gives its own, larger symbol.
TEST(GridCommandTest, EachLevelGivesItsOwnSymbol) {
  TScratchFolder scratch;
  const struct {
    const char* level;
    std::size_t side;  // 100 bytes in byte mode: versions 5, 6, 8 and 10, quiet zone 0
  } cases[] = {{"L", 37}, {"m", 41}, {"Q", 49}, {"h", 57}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const TRun run = Grid(
        std::string("--quiet-zone 0 --level ") + c.level + " " + std::string(100, 'x'), scratch);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out.size(), c.side * (c.side + 1));
  }
  EXPECT_EQ(Grid("x", scratch).Out, Grid("--level L x", scratch).Out);
}

TEST(GridCommandTest, ErrorsAreOneLineWithTheirStatus) {
  TScratchFolder scratch;
  const struct {
    const char* what;
    std::string arguments;
    int status;
    const char* says;
  } cases[] = {
      {"too long", "\"$(printf 'ç%.0s' $(seq 1500))\"", 3, "fits no QR Code symbol"},
      {"invalid utf-8", "\"$(printf '\\377')\"", 2, "not valid UTF-8"},
      {"unknown option", "--size 3 x", 2, "unknown option"},
      {"quiet zone too big", "--quiet-zone 101 x", 2, "0 to 100"},
      {"quiet zone not a number", "--quiet-zone two x", 2, "0 to 100"},
      {"unknown encoding", "--encoding latin1 x", 2, "unknown encoding"},
      {"unreadable file", "--file '" + (scratch / "none") + "'", 2, "No such file"},
      {"endless file", "--file /dev/zero", 3, "fits no QR Code symbol at level L"},
      {"too long at level H", "--level H \"$(printf 'x%.0s' $(seq 1274))\"", 3,
       "fits no QR Code symbol at level H (at most 1273 bytes)"},
      {"unknown level", "--level X x", 2, "--level takes L, M, Q or H, not 'X'"},
      {"a value that looks like an option is the value", "--level -h", 2, "not '-h'"},
      {"an operand that looks like an option", "-h1", 2, "put '--' before an operand"},
      {"no text", "", 2, "TEXT or --file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TRun run = Grid(c.arguments, scratch);
    EXPECT_EQ(run.Status, c.status);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
}

}  // namespace
