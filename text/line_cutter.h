#pragma once
// Cuts an imported list file's text into lines, piece by piece: a line ends at CR LF, at a lone
// LF and at a lone CR; a NUL character ends the text; a line break at the very end adds no
// empty line. It cuts decoded text (char16_t) and, for ANSI files, the bytes themselves (char),
// where CR, LF and NUL are the same single bytes.

#include <functional>
#include <string>
#include <string_view>

namespace text {

template <class TChar>
class TLineCutter {
 public:
  using TLineSink = std::function<void(std::basic_string_view<TChar> line)>;

  explicit TLineCutter(TLineSink onLine) : FOnLine(std::move(onLine)) {}

  // Cuts the next piece of text, which may end inside a line or between CR and LF. Returns
  // false once a NUL has ended the text; later pieces are ignored.
  bool Cut(std::basic_string_view<TChar> text);

  // Ends the text: the unfinished last line, if it is not empty, is the last line.
  void Finish();

 private:
  void EndText();

  TLineSink FOnLine;
  std::basic_string<TChar> FLine;  // the unfinished line
  bool FAfterCR = false;           // the previous piece ended with CR; a leading LF belongs to it
  bool FEnded = false;
};

extern template class TLineCutter<char>;
extern template class TLineCutter<char16_t>;

}  // namespace text
