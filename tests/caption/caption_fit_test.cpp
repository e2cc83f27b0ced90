#include "caption/caption_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character (not byte) as wide as half its size: a caption of n characters at 8 pt is
// 4n points wide.
double HalfEm(std::string_view text, double size) {
  double characters = 0;
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
  return characters * size / 2;
}

struct TCaptionCase {
  const char* Name;
  std::string Caption;
  double Width;
  double Size;
  std::vector<std::string> Lines;
  bool Cut;
};

const std::string kLong(2000, 'x');

const TCaptionCase kCases[] = {
    {"one_line_at_the_largest", "A-12", 40, 8, {"A-12"}, false},
    {"two_lines_at_the_largest", "caixa azul", 24, 8, {"caixa", "azul"}, false},
    {"control_characters_are_spaces", "caixa\tazul\r\n", 24, 8, {"caixa", "azul"}, false},
    // Three lines at 8, 7.5 and 7 pt; two at 6.5.
    {"shrunk_to_two_lines", "aaaa bbbb cccc", 31, 6.5, {"aaaa bbbb", "cccc"}, false},
    {"long_word_broken_at_a_character", "abcdefghij", 20, 8, {"abcde", "fghij"}, false},
    {"cut_with_an_ellipsis_at_the_smallest",
     "um dois tres quatro cinco",
     18,
     6,
     {"um", "dois…"},
     true},
    {"two_thousand_characters",
     kLong,
     30,
     6,
     {std::string(10, 'x'), std::string(9, 'x') + "…"},
     true},
    {"utf8_kept_whole_when_cut", "ççççç ççççç ççççç ççççç", 12, 6, {"çççç", "ç…"}, true},
    {"blank", "  \t ", 40, 8, {}, false},
    {"too_narrow_for_the_ellipsis", "abc def ghi jkl", 2, 8, {}, false},
    // Lines given one by one (a NUL between them) each stay on their line.
    {"given_lines_kept_apart", std::string("caixa\0azul", 10), 40, 8, {"caixa", "azul"}, false},
    {"given_lines_shrunk_together", std::string("abcdefgh\0ab", 11), 30, 7.5, {"abcdefgh", "ab"},
     false},
    {"given_line_cut_alone",
     std::string("um dois tres quatro\0azul", 24),
     30,
     6,
     {"um dois t…", "azul"},
     true},
    {"given_blank_line_left_out", std::string(" \0\tazul\0c\0d", 11), 40, 8, {"azul", "c"},
     false},
};

class CaptionFitTest : public testing::TestWithParam<TCaptionCase> {};

TEST_P(CaptionFitTest, LinesSizeAndCut) {
  const TCaptionCase& c = GetParam();
  const caption::TFittedCaption fitted = caption::FitCaption(c.Caption, c.Width, HalfEm);
  EXPECT_EQ(fitted.Lines, c.Lines);
  EXPECT_EQ(fitted.Cut, c.Cut);
  if (!c.Lines.empty()) {
    EXPECT_EQ(fitted.SizePoints, c.Size);
  }
  // Never wider than the room, never below the smallest size, never more than two lines.
  for (const std::string& line : fitted.Lines) {
    EXPECT_LE(HalfEm(line, fitted.SizePoints), c.Width) << line;
  }
  EXPECT_GE(fitted.SizePoints, caption::kCaptionSmallestPoints);
  EXPECT_LE(fitted.Lines.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptionFitTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
