#include "content/line_folding.h"

#include <vector>

namespace content {
namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// For every position, whether a break may come before it.
std::vector<bool> BreakPlaces(std::string_view line) {
  std::vector<bool> allowed(line.size() + 1, true);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (IsContinuationByte(line[i])) allowed[i] = false;
    if (line[i] == '\\' && i + 1 < line.size()) allowed[++i] = false;
  }
  return allowed;
}

}  // namespace

std::string FoldedLine(std::string_view line) {
  const std::vector<bool> allowed = BreakPlaces(line);
  std::string folded;
  std::size_t start = 0;
  std::size_t room = kLongestFoldedLine;
  while (line.size() - start > room) {
    std::size_t end = start + room;
    while (!allowed[end]) --end;
    folded.append(line.substr(start, end - start)).append("\r\n ");
    start = end;
    room = kLongestFoldedLine - 1;  // the space that starts the next line is one of its octets
  }
  return folded.append(line.substr(start)).append("\r\n");
}

}  // namespace content
