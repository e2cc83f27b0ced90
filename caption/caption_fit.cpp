/*
 * Chooses a caption's font size and line breaks by trying sizes from the largest down and
 * measuring each attempt with the caller's function. FitCaption splits the text into words, which
 * Wrapped feeds to a fresh TWrapper at each size; a caption with explicit breaks goes to
 * FitGivenLines instead, which does not wrap. When no size will do, both fall back on CutLine at
 * the smallest.
 */
#include "caption/caption_fit.h"

#include <algorithm>
#include <optional>

namespace caption {
namespace {

bool IsContinuationByte(char c) {
  // UTF-8 continuation bytes have the form 10xxxxxx: é is C3 A9, and A9 & C0 gives 80.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of text without its last UTF-8 character.
std::size_t WithoutLastCharacter(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsContinuationByte(text[end - 1])) --end;
  // For "aé", bytes 61 C3 A9, end stops at 2 after passing A9, and the result is 1, which leaves
  // "a".
  return end == 0 ? 0 : end - 1;
}

std::size_t CharacterLength(std::string_view text, std::size_t at) {
  // Counts at least one byte even when the text is malformed, so the loop in TWrapper::Add moves
  // forward. Here at must be inside the text.
  std::size_t end = at + 1;
  while (end < text.size() && IsContinuationByte(text[end])) ++end;
  return end - at;
}

std::string Normalised(std::string_view caption) {
  std::string text(caption);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

// The words are views into text, which must outlive them. Runs of spaces give no empty words.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == text.npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// Fills lines greedily: FLine is the line still open, FLines those closed. It keeps a reference to
// the measure, which must outlive it.
class TWrapper {
 public:
  TWrapper(double width, double size, const TMeasure& measure)
      : FWidth(width), FSize(size), FMeasure(measure) {}

  // Adds a word; false once the lines have gone past the most a caption takes, when the rest
  // need not be wrapped.
  bool Add(std::string_view word) {
    const std::string joined = FLine.empty() ? std::string(word) : FLine + " " + std::string(word);
    if (Fits(joined)) {
      FLine = joined;
      return true;
    }
    if (!FLine.empty() && !Break()) return false;
    if (Fits(word)) {
      FLine = word;
      return true;
    }
    // A word wider than a line goes at any character.
    for (std::size_t at = 0; at < word.size();) {
      const std::size_t length = CharacterLength(word, at);
      const std::string longer = FLine + std::string(word.substr(at, length));
      // A character on an empty line is kept whatever its width, otherwise the loop would never
      // end. After a break the same character is tried again, as at has not moved.
      if (!FLine.empty() && !Fits(longer)) {
        if (!Break()) return false;
        continue;
      }
      FLine = longer;
      at += length;
    }
    return true;
  }

  std::vector<std::string> Finish() {
    if (!FLine.empty()) FLines.push_back(FLine);
    return FLines;
  }

 private:
  bool Fits(std::string_view text) const { return FMeasure(text, FSize) <= FWidth; }
  bool Break() {
    FLines.push_back(FLine);
    FLine.clear();
    // Turns false at the third closed line, not the second, so a third line may still be open when
    // the words run out.
    return FLines.size() <= kCaptionMaxLines;
  }

  double FWidth, FSize;
  const TMeasure& FMeasure;
  std::string FLine;
  std::vector<std::string> FLines;
};

// The lines of words at size, or nothing when they take more than a caption's lines (the
// first lines then in overflow).
std::optional<std::vector<std::string>> Wrapped(const std::vector<std::string_view>& words,
                                                double width, double size, const TMeasure& measure,
                                                std::vector<std::string>& overflow) {
  TWrapper wrapper(width, size, measure);
  bool complete = true;
  for (std::string_view word : words) {
    if (!wrapper.Add(word)) {
      complete = false;
      break;
    }
  }
  std::vector<std::string> lines = wrapper.Finish();
  // The count is checked as well because Add can accept every word and still leave a third line,
  // which Finish closes.
  if (complete && lines.size() <= kCaptionMaxLines) return lines;
  overflow = std::move(lines);
  return std::nullopt;
}

// line shortened until line + "…" fits.
std::optional<std::string> CutLine(std::string line, double width, double size,
                                   const TMeasure& measure) {
  for (;;) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Trailing spaces go first, so "one two" cut after "one " becomes "one…". An empty line still
    // gets one try with the ellipsis alone.
    const std::string cut = line + std::string(kEllipsis);
    if (measure(cut, size) <= width) return cut;
    if (line.empty()) return std::nullopt;
    line.resize(WithoutLastCharacter(line));
  }
}

// The lines given one by one, each on its own line.
TFittedCaption FitGivenLines(std::string_view caption, double widthPoints,
                             const TMeasure& measure) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at <= caption.size() && lines.size() < kCaptionMaxLines;) {
    const std::size_t end = std::min(caption.find(kCaptionLineBreak, at), caption.size());
    // Split before normalising, since Normalised would turn the line break itself into a space.
    const std::string text = Normalised(caption.substr(at, end - at));
    std::string line;
    for (std::string_view word : Words(text)) {
      if (!line.empty()) line += ' ';
      line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    at = end + 1;
  }
  TFittedCaption fitted;
  if (lines.empty()) return fitted;
  // Tries 8, 7.5, 7, 6.5 and 6; halves are exact in binary, so 6 itself is reached.
  for (double size = kCaptionLargestPoints; size >= kCaptionSmallestPoints;
       size -= kCaptionStepPoints) {
    const bool fit = std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return measure(line, size) <= widthPoints;
    });
    if (fit) {
      fitted.SizePoints = size;
      fitted.Lines = std::move(lines);
      return fitted;
    }
  }
  fitted.SizePoints = kCaptionSmallestPoints;
  for (std::string& line : lines) {
    if (measure(line, kCaptionSmallestPoints) <= widthPoints) continue;
    const std::optional<std::string> cut =
        CutLine(line, widthPoints, kCaptionSmallestPoints, measure);
    // One line too narrow for the ellipsis drops the whole caption, including lines that fit.
    if (!cut) return {};
    line = *cut;
    fitted.Cut = true;
  }
  fitted.Lines = std::move(lines);
  return fitted;
}

}  // namespace

TFittedCaption FitCaption(std::string_view caption, double widthPoints, const TMeasure& measure) {
  if (caption.find(kCaptionLineBreak) != caption.npos) {
    return FitGivenLines(caption, widthPoints, measure);
  }
  const std::string text = Normalised(caption);
  const std::vector<std::string_view> words = Words(text);
  TFittedCaption fitted;
  if (words.empty()) return fitted;
  std::vector<std::string> overflow;
  for (double size = kCaptionLargestPoints; size >= kCaptionSmallestPoints;
       size -= kCaptionStepPoints) {
    if (auto lines = Wrapped(words, widthPoints, size, measure, overflow)) {
      fitted.SizePoints = size;
      fitted.Lines = std::move(*lines);
      return fitted;
    }
  }
  fitted.SizePoints = kCaptionSmallestPoints;
  fitted.Cut = true;
  // A failed wrap leaves three lines, here those of the smallest size, tried last; this drops the
  // third.
  overflow.resize(kCaptionMaxLines);
  // The second line fitted by itself, but it must give up characters to make room for the ellipsis
  // that stands for the dropped text.
  const std::optional<std::string> last =
      CutLine(overflow.back(), widthPoints, kCaptionSmallestPoints, measure);
  if (!last) return {};
  overflow.back() = *last;
  fitted.Lines = std::move(overflow);
  return fitted;
}

}  // namespace caption
