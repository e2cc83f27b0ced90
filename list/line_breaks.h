#pragma once
// How a line break inside a cell survives a list file, whose lines end at line breaks.
//
// The writer puts the vertical tab (character 11) in place of each line break of a file name or
// text (CR LF, a lone CR or a lone LF); no list reader ends a line there, and every reader turns
// a character 11 back into CR LF. A cell without line breaks is written unchanged. So a text
// with line breaks comes back from export/import and save/load with CR LF breaks, and a
// vertical tab that a text held before comes back as CR LF.

#include <string>
#include <string_view>

namespace list {

constexpr char16_t kLineBreakMark = 11;  // vertical tab
constexpr std::u16string_view kLineBreak = u"\r\n";

// The cell as the writer stores it: every line break replaced by kLineBreakMark.
std::u16string MarkLineBreaks(std::u16string_view cell);

// The cell as a reader gives it: every kLineBreakMark replaced by CR LF. Returns cell itself
// when it holds no mark, else storage filled with the result.
std::u16string_view RestoreLineBreaks(std::u16string_view cell, std::u16string& storage);

}  // namespace list
