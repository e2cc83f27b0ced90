#include "text/ansi_code_page.h"

#include <array>
#include <cstdint>

namespace text {
namespace {

constexpr unsigned char kSubstitute = '?';  // what the code page writes for a character it lacks

// Windows-1252 bytes 0x80..0x9F; the others decode to the character of the same number
// (ISO 8859-1). The five undefined bytes keep their own number, as Windows decodes them.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

constexpr char16_t DecodeByte(unsigned byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControlRange[byte - 0x80]
                                      : static_cast<char16_t>(byte);
}

// Best fit, part 1: runs of Latin letters with diacritics where capital and small letter
// alternate, the capital first; each becomes its base letter (Ā ā Ă ă Ą ą -> A a A a A a).
struct TLetterRun {
  char16_t First;
  char16_t Last;
  char Capital;
};

constexpr TLetterRun kLetterRuns[] = {
    // Latin Extended-A
    {0x0100, 0x0105, 'A'},
    {0x0106, 0x010D, 'C'},
    {0x010E, 0x0111, 'D'},
    {0x0112, 0x011B, 'E'},
    {0x011C, 0x0123, 'G'},
    {0x0124, 0x0127, 'H'},
    {0x0128, 0x0131, 'I'},
    {0x0134, 0x0135, 'J'},
    {0x0136, 0x0137, 'K'},
    {0x0139, 0x0142, 'L'},
    {0x0143, 0x0148, 'N'},
    {0x014A, 0x014B, 'N'},
    {0x014C, 0x0151, 'O'},
    {0x0154, 0x0159, 'R'},
    {0x015A, 0x015F, 'S'},
    {0x0162, 0x0167, 'T'},
    {0x0168, 0x0173, 'U'},
    {0x0174, 0x0175, 'W'},
    {0x0176, 0x0177, 'Y'},
    {0x0179, 0x017C, 'Z'},
    // Latin Extended-B
    {0x01A0, 0x01A1, 'O'},
    {0x01AF, 0x01B0, 'U'},
    {0x01CD, 0x01CE, 'A'},
    {0x01CF, 0x01D0, 'I'},
    {0x01D1, 0x01D2, 'O'},
    {0x01D3, 0x01DC, 'U'},
    {0x01DE, 0x01E1, 'A'},
    {0x01E4, 0x01E7, 'G'},
    {0x01E8, 0x01E9, 'K'},
    {0x01EA, 0x01ED, 'O'},
    {0x01F4, 0x01F5, 'G'},
    {0x01F8, 0x01F9, 'N'},
    {0x0200, 0x0203, 'A'},
    {0x0204, 0x0207, 'E'},
    {0x0208, 0x020B, 'I'},
    {0x020C, 0x020F, 'O'},
    {0x0210, 0x0213, 'R'},
    {0x0214, 0x0217, 'U'},
    {0x0218, 0x0219, 'S'},
    {0x021A, 0x021B, 'T'},
    {0x021E, 0x021F, 'H'},
    {0x0226, 0x0227, 'A'},
    {0x0228, 0x0229, 'E'},
    {0x022A, 0x0231, 'O'},
    {0x0232, 0x0233, 'Y'},
    // Latin Extended Additional (Vietnamese and letters with dots and lines below)
    {0x1E00, 0x1E01, 'A'},
    {0x1E02, 0x1E07, 'B'},
    {0x1E08, 0x1E09, 'C'},
    {0x1E0A, 0x1E13, 'D'},
    {0x1E14, 0x1E1D, 'E'},
    {0x1E1E, 0x1E1F, 'F'},
    {0x1E20, 0x1E21, 'G'},
    {0x1E22, 0x1E2B, 'H'},
    {0x1E2C, 0x1E2F, 'I'},
    {0x1E30, 0x1E35, 'K'},
    {0x1E36, 0x1E3D, 'L'},
    {0x1E3E, 0x1E43, 'M'},
    {0x1E44, 0x1E4B, 'N'},
    {0x1E4C, 0x1E53, 'O'},
    {0x1E54, 0x1E57, 'P'},
    {0x1E58, 0x1E5F, 'R'},
    {0x1E60, 0x1E69, 'S'},
    {0x1E6A, 0x1E71, 'T'},
    {0x1E72, 0x1E7B, 'U'},
    {0x1E7C, 0x1E7F, 'V'},
    {0x1E80, 0x1E89, 'W'},
    {0x1E8A, 0x1E8D, 'X'},
    {0x1E8E, 0x1E8F, 'Y'},
    {0x1E90, 0x1E95, 'Z'},
    {0x1EA0, 0x1EB7, 'A'},
    {0x1EB8, 0x1EC7, 'E'},
    {0x1EC8, 0x1ECB, 'I'},
    {0x1ECC, 0x1EE3, 'O'},
    {0x1EE4, 0x1EF1, 'U'},
    {0x1EF2, 0x1EF9, 'Y'},
};

// Best fit, part 2: single characters and their look-alike byte.
struct TBestFit {
  char16_t Code;
  unsigned char Byte;
};

constexpr TBestFit kBestFits[] = {
    // Letters without a capital/small partner in the runs above
    {0x0149, 'n'},
    {0x017F, 's'},
    {0x0180, 'b'},
    {0x01E2, 0xC6},
    {0x01E3, 0xE6},
    {0x01F0, 'j'},
    {0x01FA, 0xC5},
    {0x01FB, 0xE5},
    {0x01FC, 0xC6},
    {0x01FD, 0xE6},
    {0x01FE, 0xD8},
    {0x01FF, 0xF8},
    {0x1E96, 'h'},
    {0x1E97, 't'},
    {0x1E98, 'w'},
    {0x1E99, 'y'},
    {0x1E9A, 'a'},
    {0x1E9B, 's'},
    {0x03BC, 0xB5},  // Greek small mu -> micro sign
    // Spacing modifier letters
    {0x02B9, '\''},
    {0x02BA, '"'},
    {0x02BB, '\''},
    {0x02BC, '\''},
    {0x02C4, '^'},
    {0x02C8, '\''},
    {0x02C9, 0xAF},
    {0x02CA, 0xB4},
    {0x02CB, '`'},
    {0x02CD, '_'},
    {0x02D0, ':'},
    {0x02DA, 0xB0},
    {0x02DD, '"'},
    // Typographic spaces
    {0x2000, ' '},
    {0x2001, ' '},
    {0x2002, ' '},
    {0x2003, ' '},
    {0x2004, ' '},
    {0x2005, ' '},
    {0x2006, ' '},
    {0x2007, ' '},
    {0x2008, ' '},
    {0x2009, ' '},
    {0x200A, ' '},
    {0x202F, 0xA0},
    {0x205F, ' '},
    {0x3000, ' '},
    // Dashes, quotes, primes and other punctuation
    {0x2010, '-'},
    {0x2011, '-'},
    {0x2012, '-'},
    {0x2015, '-'},
    {0x2017, '_'},
    {0x201B, '\''},
    {0x201F, '"'},
    {0x2024, '.'},
    {0x2032, '\''},
    {0x2033, '"'},
    {0x2035, '`'},
    {0x2044, '/'},
    {0x2329, '<'},
    {0x232A, '>'},
    {0x3008, '<'},
    {0x3009, '>'},
    // Superscript and subscript digits
    {0x2070, '0'},
    {0x2074, '4'},
    {0x2075, '5'},
    {0x2076, '6'},
    {0x2077, '7'},
    {0x2078, '8'},
    {0x2079, '9'},
    {0x2080, '0'},
    {0x2081, '1'},
    {0x2082, '2'},
    {0x2083, '3'},
    {0x2084, '4'},
    {0x2085, '5'},
    {0x2086, '6'},
    {0x2087, '7'},
    {0x2088, '8'},
    {0x2089, '9'},
    // Currency and letter-like symbols
    {0x20A4, 0xA3},
    {0x2102, 'C'},
    {0x210A, 'g'},
    {0x210B, 'H'},
    {0x210C, 'H'},
    {0x210D, 'H'},
    {0x210E, 'h'},
    {0x2110, 'I'},
    {0x2111, 'I'},
    {0x2112, 'L'},
    {0x2113, 'l'},
    {0x2115, 'N'},
    {0x2119, 'P'},
    {0x211A, 'Q'},
    {0x211B, 'R'},
    {0x211C, 'R'},
    {0x211D, 'R'},
    {0x2124, 'Z'},
    {0x212A, 'K'},
    {0x212B, 0xC5},
    {0x212C, 'B'},
    {0x212D, 'C'},
    {0x212E, 'e'},
    {0x212F, 'e'},
    {0x2130, 'E'},
    {0x2131, 'F'},
    {0x2133, 'M'},
    {0x2134, 'o'},
    // Mathematical operators
    {0x2212, '-'},
    {0x2215, '/'},
    {0x2216, '\\'},
    {0x2217, '*'},
    {0x2219, 0xB7},
    {0x2223, '|'},
    {0x2236, ':'},
    {0x223C, '~'},
    {0x226A, 0xAB},
    {0x226B, 0xBB},
    {0x2303, '^'},
    // Full-width signs (the full-width ASCII forms are a range, see kFullWidthFirst)
    {0xFFE0, 0xA2},
    {0xFFE1, 0xA3},
    {0xFFE2, 0xAC},
    {0xFFE3, 0xAF},
    {0xFFE4, 0xA6},
    {0xFFE5, 0xA5},
};

// Full-width forms U+FF01..U+FF5E are ASCII 0x21..0x7E.
constexpr char16_t kFullWidthFirst = 0xFF01;
constexpr char16_t kFullWidthLast = 0xFF5E;
constexpr unsigned char kFullWidthBase = 0x21;

using TEncodeTable = std::array<unsigned char, 0x10000>;

consteval TEncodeTable BuildEncodeTable() {
  TEncodeTable table{};
  table.fill(kSubstitute);
  for (const TLetterRun& run : kLetterRuns) {
    for (unsigned code = run.First; code <= run.Last; ++code) {
      const bool capital = (code - run.First) % 2 == 0;
      table[code] = static_cast<unsigned char>(capital ? run.Capital : run.Capital - 'A' + 'a');
    }
  }
  for (const TBestFit& fit : kBestFits) table[fit.Code] = fit.Byte;
  for (unsigned code = kFullWidthFirst; code <= kFullWidthLast; ++code) {
    table[code] = static_cast<unsigned char>(kFullWidthBase + (code - kFullWidthFirst));
  }
  // The code page's own characters last, so that no best-fit entry can shadow one.
  for (unsigned byte = 0; byte < 0x100; ++byte) table[DecodeByte(byte)] = byte;
  return table;
}

constexpr TEncodeTable kEncodeTable = BuildEncodeTable();

constexpr bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

void AppendAnsiAsUtf16(std::string_view bytes, std::u16string& text) {
  const std::size_t start = text.size();
  text.resize(start + bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text[start + i] = DecodeByte(static_cast<std::uint8_t>(bytes[i]));
  }
}

std::u16string AnsiToUtf16(std::string_view bytes) {
  std::u16string text;
  AppendAnsiAsUtf16(bytes, text);
  return text;
}

void AppendUtf16AsAnsi(std::u16string_view text, std::string& bytes) {
  std::size_t end = bytes.size();
  bytes.resize(end + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    bytes[end++] = static_cast<char>(kEncodeTable[c]);
  }
  bytes.resize(end);
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  AppendUtf16AsAnsi(text, bytes);
  return bytes;
}

bool FitsAnsi(std::u16string_view text) {
  for (const char16_t c : text) {
    if (DecodeByte(kEncodeTable[c]) != c) return false;
  }
  return true;
}

std::u16string AnsiRoundTrip(std::u16string_view text) {
  return AnsiToUtf16(Utf16ToAnsi(text));
}

}  // namespace text
