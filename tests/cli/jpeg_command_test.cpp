#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture/export_picture.h"
#include "picture/jpeg_compression.h"
#include "picture/preview_raster.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"

namespace {

constexpr auto ReadBytes = &test_support::ReadBytes<std::vector<std::uint8_t>>;
using test_support::TScratchFolder;

struct TRun {
  int Status = -1;
  std::string Stdout;
  std::string Stderr;
};

// Runs `selvarqr jpeg` with the arguments as they are.
TRun RunJpegCommand(const std::vector<std::string>& args, const TScratchFolder& folder) {
  const test_support::TRun run =
      test_support::Selvarqr("jpeg" + test_support::ShellWords(args), folder);
  return {run.Status, run.Out, run.Err};
}

std::vector<std::uint8_t> CoreJpeg(const std::u16string& text) {
  const picture::TRaster picture =
      picture::ExportPicture(picture::PreviewRaster(text), static_cast<int>(text.size()));
  return picture::CompressJpeg(picture, picture::kExportJpegQuality);
}

TEST(JpegCommandTest, WritesTheSameBytesAsTheWindow) {
  TScratchFolder folder;
  const std::string out = folder / "cmd.jpg";

  EXPECT_EQ(RunJpegCommand({"Olá, código QR", "-o", out}, folder).Status, 0);
  EXPECT_EQ(ReadBytes(out), CoreJpeg(u"Olá, código QR"));

  // 450 two-byte characters and a CR LF: 902 code units, the 600-pixel step.
  std::u16string text(450, u'ç');
  text += u"\r\n" + std::u16string(450, u'ã');
  {
    std::ofstream file(folder / "text.txt", std::ios::binary);
    file << "\xEF\xBB\xBF";
    for (int i = 0; i < 450; ++i) file << "ç";
    file << "\r\n";
    for (int i = 0; i < 450; ++i) file << "ã";
  }
  EXPECT_EQ(RunJpegCommand({"--file", folder / "text.txt", "--output", out}, folder).Status, 0);
  EXPECT_EQ(ReadBytes(out), CoreJpeg(text));
}

TEST(JpegCommandTest, FailuresGiveOneLineAndTheirExitStatus) {
  TScratchFolder folder;
  const std::string missing = folder / "missing/x.jpg";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;  // part of the one line on stderr
  };
  const Case cases[] = {
      {{"abc", "-o", missing},
       1,
       "Cannot create file \"" + missing + "\". " + std::strerror(ENOENT)},
      {{"abc", "-o", "/dev/full"},
       1,
       "Cannot write file \"/dev/full\". " + std::string(std::strerror(ENOSPC))},
      {{"abc"}, 2, "-o OUT.jpg"},
      {{"-o", folder / "y.jpg"}, 2, "TEXT or --file"},
      {{"a", "b", "-o", folder / "y.jpg"}, 2, "more than one TEXT"},
      {{"\xFF", "-o", folder / "y.jpg"}, 2, "not valid UTF-8"},
      {{"--file", folder / "absent.txt", "-o", folder / "y.jpg"}, 2, "cannot read"},
      {{"--quality", "5", "abc", "-o", folder / "y.jpg"}, 2, "unknown option"},
      {{"--file", "/dev/zero", "-o", folder / "z.jpg"}, 3, "longer than any QR Code symbol holds"},
      {{"--level", "Z", "abc", "-o", folder / "y.jpg"}, 2, "--level takes L, M, Q or H"},
  };
  for (const Case& c : cases) {
    const TRun run = RunJpegCommand(c.args, folder);
    EXPECT_EQ(run.Status, c.status) << c.message;
    EXPECT_NE(run.Stderr.find(c.message), std::string::npos) << run.Stderr;
    EXPECT_EQ(run.Stderr.find('\n'), run.Stderr.size() - 1) << run.Stderr;
  }
}

// A white picture would be a code that reads as nothing: no file is written, an earlier one
// stays byte for byte.
TEST(JpegCommandTest, TextThatFitsNoSymbolWritesNoFileWithStatus3) {
  TScratchFolder folder;
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "ç";
  const std::string out = folder / "white.jpg";
  const TRun run = RunJpegCommand({text, "-o", out}, folder);
  EXPECT_EQ(run.Status, 3);
  EXPECT_NE(run.Stderr.find("text too long: 4000 of 2953 bytes"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(out));

  const std::string earlier = folder / "earlier.jpg";
  ASSERT_EQ(RunJpegCommand({"antes", "-o", earlier}, folder).Status, 0);
  const std::vector<std::uint8_t> before = ReadBytes(earlier);
  EXPECT_EQ(RunJpegCommand({text, "-o", earlier}, folder).Status, 3);
  EXPECT_EQ(ReadBytes(earlier), before);
}

// A path the user names is written as editors write: through a link, to the file it points to.
TEST(JpegCommandTest, WritesThroughALinkItIsGiven) {
  TScratchFolder folder;
  std::filesystem::create_directory(folder / "real");
  std::filesystem::create_symlink("real/alvo.jpg", folder / "ligado.jpg");
  EXPECT_EQ(RunJpegCommand({"abc", "-o", folder / "ligado.jpg"}, folder).Status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "ligado.jpg"));
  EXPECT_EQ(ReadBytes(folder / "real/alvo.jpg"), CoreJpeg(u"abc"));
}

// zbar reads the symbol at every level; a name and a text that start with "-" are taken as
// they are (the value of -o, an operand after "--", and "-" alone).
TEST(JpegCommandTest, EveryLevelScansBackAndDashesAreNoOptions) {
  TScratchFolder folder;
  for (const char* level : {"L", "M", "Q", "H"}) {
    SCOPED_TRACE(level);
    const std::string out = folder / (std::string("-") + level + ".jpg");
    const TRun run = RunJpegCommand({"--level", level, "-o", out, "--", "--help"}, folder);
    EXPECT_EQ(run.Status, 0) << run.Stderr;
    EXPECT_EQ(test_support::ZbarScan(out), "--help");
  }
  EXPECT_NE(ReadBytes(folder / "-L.jpg"), ReadBytes(folder / "-H.jpg"));
  // A lone "-" is no option: it is the text.
  const TRun dash = RunJpegCommand({"-", "-o", folder / "dash.jpg"}, folder);
  EXPECT_EQ(dash.Status, 0) << dash.Stderr;
  EXPECT_EQ(test_support::ZbarScan(folder / "dash.jpg"), "-");
}

TEST(JpegCommandTest, HelpDescribesTheCommand) {
  TScratchFolder folder;
  const TRun run = RunJpegCommand({"--help"}, folder);
  EXPECT_EQ(run.Status, 0);
  EXPECT_TRUE(run.Stdout.starts_with("Usage: selvarqr jpeg (TEXT | --file PATH) -o OUT.jpg\n"));
}

}  // namespace
