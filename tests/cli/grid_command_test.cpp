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
  ASSERT_EQ(run.status, 0) << run.err;
  // Version 1 (21 modules) with one light module around it: 23 lines of 23 characters.
  ASSERT_EQ(run.out.size(), 23u * 24u);
  EXPECT_EQ(run.out.substr(0, 24), std::string(23, '0') + "\n");
  EXPECT_EQ(run.out.substr(24, 9), "011111110");          // the top of the top-left finder pattern
  EXPECT_EQ(run.out.substr(24 + 14, 10), "011111110\n");  // and of the top-right one
  EXPECT_EQ(run.err, "");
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
  ASSERT_EQ(withMark.status, 0);
  EXPECT_EQ(withMark.out, plain.out);
  EXPECT_NE(shorter.out, plain.out);  // the final line break is text too
  EXPECT_EQ(argument.out, shorter.out);
}

TEST(GridCommandTest, EncodingsChooseTheModeAndTheDefaultIsPlainUtf8) {
  TScratchFolder scratch;
  const std::string utf8 = Grid("--encoding utf8 ação", scratch).out;
  EXPECT_EQ(Grid("ação", scratch).out, utf8);
  EXPECT_NE(Grid("--encoding utf8-with-bom ação", scratch).out, utf8);
  EXPECT_NE(Grid("--encoding iso-8859-1 ação", scratch).out, utf8);
  // 25 digits are version 1 in numeric mode but version 2 in byte mode.
  EXPECT_EQ(Grid("--quiet-zone 0 --encoding auto 1234567890123456789012345", scratch).out.size(),
            21u * 22u);
  EXPECT_EQ(Grid("--quiet-zone 0 1234567890123456789012345", scratch).out.size(), 25u * 26u);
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
      {"no text", "", 2, "TEXT or --file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TRun run = Grid(c.arguments, scratch);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
