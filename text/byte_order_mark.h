#pragma once
// The byte-order marks that choose how an imported list file is decoded.

#include <cstddef>
#include <string_view>

namespace text {

enum TTextEncoding { teAnsi, teUtf8, teUtf16LE, teUtf16BE };

struct TByteOrderMark {
  TTextEncoding Encoding = teAnsi;
  std::size_t Length = 0;  // bytes of the mark, which are not part of the text
};

// EF BB BF is UTF-8, FF FE UTF-16 little-endian, FE FF UTF-16 big-endian; anything else has no
// mark and is ANSI. start is the beginning of the file (at least 3 bytes unless the file is
// shorter).
TByteOrderMark DetectByteOrderMark(std::string_view start);

}  // namespace text
