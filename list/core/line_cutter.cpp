/*
 * Cuts text that arrives in pieces into lines at CR, LF or CR LF, until a NUL or Finish ends it.
 * Between calls FLine keeps an unfinished line and FAfterCR a CR that closed the last piece.
 */
#include "list/core/line_cutter.h"

namespace list {
namespace {

constexpr bool EndsLineOrText(char16_t c) {
  return c == u'\r' || c == u'\n' || c == u'\0';
}

}  // namespace

bool TLineCutter::Cut(std::u16string_view text) {
  if (FEnded) return false;
  std::size_t i = 0;
  // With "a\r" then "\nb", the LF belongs to the earlier CR; unskipped, it would give an extra
  // empty line.
  if (FAfterCR && !text.empty()) {
    if (text[0] == u'\n') i = 1;
    FAfterCR = false;
  }
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && !EndsLineOrText(text[end])) ++end;
    const std::u16string_view part = text.substr(i, end - i);
    if (end == text.size()) {
      FLine.append(part);
      break;
    }
    const char16_t terminator = text[end];
    if (terminator == u'\0') {
      FLine.append(part);
      EndText();
      return false;
    }
    if (FLine.empty()) {
      FOnLine(part);
    } else {
      FLine.append(part);
      FOnLine(FLine);
      FLine.clear();
    }
    i = end + 1;
    if (terminator == u'\r') {
      if (i == text.size()) {
        FAfterCR = true;
      } else if (text[i] == u'\n') {
        ++i;
      }
    }
  }
  return true;
}

void TLineCutter::Finish() {
  if (!FEnded) EndText();
}

void TLineCutter::EndText() {
  // Text ending in a line break gives no empty last line.
  if (!FLine.empty()) FOnLine(FLine);
  FLine.clear();
  FEnded = true;
}

}  // namespace list
