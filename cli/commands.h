#pragma once
// The subcommands of selvarqr. Each takes the arguments after its name and returns the exit status:
// 0 success, 1 partial failure, 2 bad usage or input, 3 a text that fits no symbol.

#include <string>
#include <vector>

namespace cli {

using Arguments = std::vector<std::string>;

int RunGridCommand(const Arguments& args);
int RunJpegCommand(const Arguments& args);
int RunBatchCommand(const Arguments& args);

}  // namespace cli
