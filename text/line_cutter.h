#pragma once
// Cuts an imported list file's text into lines, piece by piece: a line ends at CR LF, at a lone
// LF and at a lone CR; a NUL character ends the text; a line break at the very end adds no
// empty line. It cuts decoded text (char16_t) and, for ANSI files, the bytes themselves (char),
// where CR, LF and NUL are the same single bytes. A line longer than the cutter's limit is given
// cut to the limit, with its whole length, so that a line of a gigabyte costs no more memory than
// the limit.

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace text {

template <class TChar>
class TLineCutter {
 public:
  using TLineSink = std::function<void(std::basic_string_view<TChar> line)>;

  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // onLine receives each line, or its first maxKept characters when it is longer.
  explicit TLineCutter(TLineSink onLine, std::size_t maxKept = kNoLimit)
      : FOnLine(std::move(onLine)), FMaxKept(maxKept) {}

  // Cuts the next piece of text, which may end inside a line or between CR and LF. Returns
  // false once a NUL has ended the text; later pieces are ignored.
  bool Cut(std::basic_string_view<TChar> text);

  // Ends the text: the unfinished last line, if it is not empty, is the last line.
  void Finish();

  // While onLine runs: the whole length of the line it receives, its cut-off part included.
  std::size_t LineLength() const { return FLineLength; }

  // The 1-based number of the line in which a NUL ended the text; 0 while none has.
  std::size_t NulLine() const { return FNulLine; }

 private:
  void EndText();
  void Keep(std::basic_string_view<TChar> part);
  void Give(std::basic_string_view<TChar> line);

  TLineSink FOnLine;
  std::size_t FMaxKept;
  std::basic_string<TChar> FLine;  // the unfinished line, up to FMaxKept characters of it
  std::size_t FLineLength = 0;     // of the unfinished line, then of the line being given
  std::size_t FLinesGiven = 0;
  std::size_t FNulLine = 0;
  bool FAfterCR = false;  // the previous piece ended with CR; a leading LF belongs to it
  bool FEnded = false;
};

extern template class TLineCutter<char>;
extern template class TLineCutter<char16_t>;

}  // namespace text
