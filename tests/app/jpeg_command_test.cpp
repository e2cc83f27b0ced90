/*
 * Runs the built selvarqr program as a separate process and checks its exit status, its output and
 * the file it writes. RunJpegCommand starts it and collects the results, while CoreJpeg makes the
 * expected bytes in this process from the core functions, so the two are compared byte for byte.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/export_picture.h"
#include "app/core/jpeg_compression.h"
#include "app/core/preview_raster.h"
#include "app_test_support.h"

// POSIX leaves it to the program to declare this; the child is given the same environment.
extern char** environ;

namespace {

using app_test::ReadBytes;
using app_test::TScratchFolder;

const std::string kSelvarQr = SELVAR_BINARY_DIR "/cli/selvarqr";

struct TRun {
  // Stays -1 when the program did not start or was ended by a signal.
  int Status = -1;
  std::string Stdout;
  std::string Stderr;
};

std::string ReadText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Runs `selvarqr jpeg` with the arguments as they are (no shell).
TRun RunJpegCommand(const std::vector<std::string>& args, const TScratchFolder& folder) {
  // Files, unlike pipes, cannot fill up and block the child while this process waits for it. Each
  // run truncates them, so nothing is left from the run before.
  const std::string output = folder / "stdout.txt";
  const std::string errors = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // posix_spawn takes pointers to non-const characters. They point into strings that outlive the
  // call, and the list must end with a null.
  std::vector<char*> argv{const_cast<char*>(kSelvarQr.c_str()), const_cast<char*>("jpeg")};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  TRun run;
  if (posix_spawn(&pid, kSelvarQr.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.Stdout = ReadText(output);
  run.Stderr = ReadText(errors);
  return run;
}

std::vector<std::uint8_t> CoreJpeg(const std::u16string& text) {
  const app::TRaster picture =
      app::ExportPicture(app::PreviewRaster(text), static_cast<int>(text.size()));
  return app::CompressJpeg(picture, app::kExportJpegQuality);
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
    // A UTF-8 byte order mark, which the expected text lacks: the command has to drop it yet keep
    // the CR LF. The block closes the file before the command reads it.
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
  // Status 1 stands for an output file that cannot be created or written, status 2 for wrong
  // arguments or unusable input. Linux's /dev/full opens normally and refuses the writing, which
  // reaches the second message.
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
  };
  for (const Case& c : cases) {
    const TRun run = RunJpegCommand(c.args, folder);
    EXPECT_EQ(run.Status, c.status) << c.message;
    EXPECT_NE(run.Stderr.find(c.message), std::string::npos) << run.Stderr;
    // The first line break must be the last character, so there is exactly one line. An empty
    // stderr would pass here, as both sides wrap to npos, but fails the search above.
    EXPECT_EQ(run.Stderr.find('\n'), run.Stderr.size() - 1) << run.Stderr;
  }
}

TEST(JpegCommandTest, TextThatFitsNoSymbolIsWrittenWhiteWithStatus3) {
  TScratchFolder folder;
  const std::string out = folder / "white.jpg";
  std::string text;
  // Each "ç" takes two bytes in UTF-8, so 2000 make 4000, over the 2953 that the largest QR symbol
  // holds in byte mode.
  for (int i = 0; i < 2000; ++i) text += "ç";
  const TRun run = RunJpegCommand({text, "-o", out}, folder);
  EXPECT_EQ(run.Status, 3);
  EXPECT_NE(run.Stderr.find("Texto longo demais: 4000 de 2953 bytes"), std::string::npos);
  // Despite the status a file is written, the same one the core functions give for this text.
  EXPECT_EQ(ReadBytes(out), CoreJpeg(std::u16string(2000, u'ç')));
}

TEST(JpegCommandTest, HelpDescribesTheCommand) {
  TScratchFolder folder;
  const TRun run = RunJpegCommand({"--help"}, folder);
  EXPECT_EQ(run.Status, 0);
  // Only the start is compared, so the rest of the help can change freely.
  EXPECT_TRUE(run.Stdout.starts_with("Usage: selvarqr jpeg (TEXT | --file PATH) -o OUT.jpg\n"));
}

}  // namespace
