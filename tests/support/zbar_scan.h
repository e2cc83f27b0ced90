#pragma once
// Reads a picture back with zbar, the independent decoder the tests trust.

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

// What zbarimg's command prints on its standard output, or why there is nothing to read.
inline std::string ZbarOutput(const std::string& command) {
  std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return "(zbarimg did not start)";
  std::string output;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = ::pclose(pipe);
  if (status != 0) return "(zbarimg status " + std::to_string(status) + ")";
  return output;
}

// The payload bytes of the one symbol of each picture at paths, one after the other in their
// order and nothing between them (a picture without a symbol gives nothing). With --raw
// -Sbinary zbarimg prints them exactly, without guessing a character set and without a line
// feed after them; only QR Code is looked for, so that no other symbology sees a false symbol
// in the modules. One zbarimg for many pictures saves its start for each.
inline std::string ZbarScanFiles(const std::vector<std::string>& paths) {
  std::string command = "zbarimg --raw --nodbus -Sdisable -Sqrcode.enable -Sbinary -q";
  for (const std::string& path : paths) command += " '" + path + "'";
  return ZbarOutput(command);
}

// The payload bytes of the one symbol in the picture at path.
inline std::string ZbarScan(const std::string& path) {
  return ZbarScanFiles({path});
}

// What zbarimg shows of the one symbol in the picture at path by default, as readers that guess
// the character set of a symbol without an ECI mark do: its text in UTF-8, the line feed after it
// left out.
inline std::string ZbarShownText(const std::string& path) {
  std::string output =
      ZbarOutput("zbarimg --raw --nodbus -Sdisable -Sqrcode.enable -q '" + path + "'");
  if (output.ends_with('\n')) output.pop_back();
  return output;
}

}  // namespace test_support
