#pragma once
// Runs the built selvarqr through the shell and collects what it said.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app_test_support.h"

namespace cli_test {

struct TRun {
  int status;
  std::string out, err;
};

// arguments are shell words, quoted by the caller; the output goes through files in scratch.
inline TRun Selvarqr(const std::string& arguments, const app_test::TScratchFolder& scratch) {
  const std::string out = scratch / "stdout", err = scratch / "stderr";
  const std::string command = std::string(SELVAR_BINARY_DIR) + "/cli/selvarqr " + arguments +
                              " > '" + out + "' 2> '" + err + "'";
  const int status = std::system(command.c_str());
  const auto text = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text(out), text(err)};
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace cli_test
