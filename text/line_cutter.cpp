/*
 * Cuts text that comes in pieces into lines ended by CR, LF or CR LF. Cut hands finished lines to
 * FOnLine and carries an unfinished one over in FLine; Finish, called after the last piece, gives
 * what is left. A NUL ends the text early, and Cut then returns false.
 */
#include "text/line_cutter.h"

#include <algorithm>

namespace text {
namespace {

template <class TChar>
constexpr TChar kCR = TChar('\r');
template <class TChar>
constexpr TChar kLF = TChar('\n');
template <class TChar>
constexpr TChar kNul = TChar('\0');

// Where the next c of text lies at or after a position; kept from call to call, so that each
// character is searched for once over the whole text (with memchr for bytes), however the lines
// run.
template <class TChar>
class TNextOf {
 public:
  TNextOf(std::basic_string_view<TChar> text, TChar c, std::size_t from) : FText(text), FChar(c) {
    Find(from);
  }
  std::size_t From(std::size_t from) {
    if (FAt < from) Find(from);
    return FAt;
  }

 private:
  // No match is stored as the text's size, so From does not search again in vain.
  void Find(std::size_t from) { FAt = std::min(FText.find(FChar, from), FText.size()); }

  std::basic_string_view<TChar> FText;
  TChar FChar;
  std::size_t FAt;
};

}  // namespace

template <class TChar>
bool TLineCutter<TChar>::Cut(std::basic_string_view<TChar> text) {
  if (FEnded) return false;
  std::size_t i = 0;
  // The last piece ended in CR: an LF here completes that CR LF and is no empty line. An empty
  // piece leaves the flag set.
  if (FAfterCR && !text.empty()) {
    if (text[0] == kLF<TChar>) i = 1;
    FAfterCR = false;
  }
  TNextOf<TChar> nextCR(text, kCR<TChar>, i), nextLF(text, kLF<TChar>, i),
      nextNul(text, kNul<TChar>, i);
  while (i < text.size()) {
    const std::size_t end = std::min({nextCR.From(i), nextLF.From(i), nextNul.From(i)});
    const std::basic_string_view<TChar> part = text.substr(i, end - i);
    if (end == text.size()) {
      Keep(part);
      break;
    }
    const TChar terminator = text[end];
    if (terminator == kNul<TChar>) {
      Keep(part);
      // Taken before EndText, whose Give would raise FLinesGiven.
      FNulLine = FLinesGiven + 1;
      EndText();
      return false;
    }
    if (FLineLength == 0) {
      FLineLength = part.size();
      Give(part);
    } else {
      Keep(part);
      Give(FLine);
    }
    i = end + 1;
    if (terminator == kCR<TChar>) {
      if (i == text.size()) {
        FAfterCR = true;
      } else if (text[i] == kLF<TChar>) {
        ++i;
      }
    }
  }
  return true;
}

template <class TChar>
void TLineCutter<TChar>::Finish() {
  if (!FEnded) EndText();
}

template <class TChar>
void TLineCutter<TChar>::EndText() {
  // A terminator at the very end adds no empty line: "a\n" gives one line.
  if (FLineLength != 0) Give(FLine);
  FEnded = true;
}

template <class TChar>
void TLineCutter<TChar>::Keep(std::basic_string_view<TChar> part) {
  // Counts the full length even where FLine stops at FMaxKept: with 5, "abc" then "defg" keeps
  // "abcde" but counts 7.
  FLineLength += part.size();
  if (FLine.size() < FMaxKept) FLine.append(part.substr(0, FMaxKept - FLine.size()));
}

template <class TChar>
void TLineCutter<TChar>::Give(std::basic_string_view<TChar> line) {
  ++FLinesGiven;
  FOnLine(line.substr(0, FMaxKept));
  FLine.clear();
  FLineLength = 0;
}

template class TLineCutter<char>;
template class TLineCutter<char16_t>;

}  // namespace text
