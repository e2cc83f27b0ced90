#pragma once
// The import's per-line repair of UTF-8 files without a byte-order mark, which are first decoded
// as ANSI.

#include <string>
#include <string_view>

namespace text {

// The line is converted to ANSI bytes; if one of them is 0x80 or more and the whole byte
// sequence is well-formed UTF-8, the line becomes its UTF-8 decoding. Otherwise (pure ASCII
// lines among them) the line stays as it was.
void NormaliseImportLine(std::u16string& line);

// The line of an ANSI file straight from its bytes, as AnsiToUtf16 followed by
// NormaliseImportLine gives it (the ANSI bytes of an ANSI-decoded line are the bytes themselves).
void DecodeAnsiLine(std::string_view bytes, std::u16string& line);

}  // namespace text
