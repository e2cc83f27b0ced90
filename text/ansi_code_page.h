#pragma once
// The "ANSI" code page of the list files and of the batch run's code-page pass: Windows-1252,
// converted by our own tables so that every machine and locale gives the same bytes.

#include <string>
#include <string_view>

namespace text {

// One character per byte. The five bytes that Windows-1252 leaves undefined (81 8D 8F 90 9D)
// become U+0081, U+008D, U+008F, U+0090 and U+009D, as Windows decodes them.
std::u16string AnsiToUtf16(std::string_view bytes);

// Appends AnsiToUtf16(bytes) to text; lets a caller reuse its buffer.
void AppendAnsiAsUtf16(std::string_view bytes, std::u16string& text);

// One byte per character. A character that Windows-1252 lacks becomes its best-fit look-alike
// (ā -> a, "‐" -> "-", "Ａ" -> "A", see ansi_code_page.cpp) or else "?". A surrogate pair is one
// character and so one "?"; a lone surrogate is one "?" as well.
std::string Utf16ToAnsi(std::u16string_view text);

// Appends Utf16ToAnsi(text) to bytes; lets a caller reuse its buffer.
void AppendUtf16AsAnsi(std::u16string_view text, std::string& bytes);

// True when every character of text is one of Windows-1252 (the five undefined bytes' characters
// included), so that Utf16ToAnsi(text) loses nothing.
bool FitsAnsi(std::u16string_view text);

// The text as it comes back from a trip through the code page: what the batch run encodes.
std::u16string AnsiRoundTrip(std::u16string_view text);

}  // namespace text
