#pragma once
// Reads a picture back with zbar, the independent decoder the tests trust.

#include <cstdio>
#include <string>

namespace test_support {

// The payload bytes of the one symbol in the picture at path. With --raw -Sbinary zbarimg prints
// them exactly, without guessing a character set and without a line feed after them; only QR
// Code is looked for, so that no other symbology sees a false symbol in the modules.
inline std::string ZbarScan(const std::string& path) {
  const std::string command =
      "zbarimg --raw --nodbus -Sdisable -Sqrcode.enable -Sbinary -q '" + path + "' 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "(zbarimg did not start)";
  std::string output;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = ::pclose(pipe);
  if (status != 0) return "(zbarimg status " + std::to_string(status) + ")";
  return output;
}

}  // namespace test_support
