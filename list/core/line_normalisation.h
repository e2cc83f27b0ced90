#pragma once
// The import's per-line repair of UTF-8 files without a byte-order mark, which are first decoded
// as ANSI.

#include <string>

namespace list {

// The line is converted to ANSI bytes; if one of them is 0x80 or more and the whole byte
// sequence is well-formed UTF-8, the line becomes its UTF-8 decoding. Otherwise (pure ASCII
// lines among them) the line stays as it was.
void NormaliseImportLine(std::u16string& line);

}  // namespace list
