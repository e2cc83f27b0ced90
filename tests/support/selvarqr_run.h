#pragma once
// Runs the built selvarqr through the shell and collects what it said. Every test of the command
// line runs it this way, so a test can shape the process first (ulimit, another user).

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace test_support {

inline const std::string kSelvarqr = SELVAR_BINARY_DIR "/cli/selvarqr";

struct TRun {
  int Status;  // the exit status; -1 when the process did not exit by itself (a crash)
  std::string Out, Err;
};

// path (or any argument) as one shell word.
inline std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Every argument as one shell word, in order.
inline std::string ShellWords(const std::vector<std::string>& arguments) {
  std::string words;
  for (const std::string& argument : arguments) words += " " + Quoted(argument);
  return words;
}

// arguments are shell words, quoted by the caller; the output goes through files in scratch.
// setup (shell commands that shape the process) runs first; runner (a command that runs the
// program, such as another user's) and binary replace the plain start of the built program.
inline TRun Selvarqr(const std::string& arguments, const TScratchFolder& scratch,
                     const std::string& setup = "", const std::string& runner = "",
                     const std::string& binary = kSelvarqr) {
  const std::string out = scratch / "stdout", err = scratch / "stderr";
  const std::string command = setup + "exec " + runner + Quoted(binary) + " " + arguments + " > " +
                              Quoted(out) + " 2> " + Quoted(err);
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
}

}  // namespace test_support
