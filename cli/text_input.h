#pragma once
// The text a command encodes, given as TEXT or as --file PATH.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_parser.h"

namespace cli {

// A --file longer than any symbol holds: status 3, told without reading the rest of it.
class TTextTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::size_t kMostCharactersOfASymbol = 7089;  // digits, version 40, level L
inline constexpr std::size_t kLongestCodePoint = 4;
// Any --file longer than this fits no symbol (a character is at least one byte) and is not read
// further.
inline constexpr std::size_t kLongestTextFile =
    kUtf8ByteOrderMark.size() + kMostCharactersOfASymbol + kLongestCodePoint;

// The option --file PATH, storing the path into file (which must outlive it); given twice, it
// throws TUsageError.
TOption FileOption(std::optional<std::string>& file);

// Throws TUsageError unless exactly one of a TEXT operand and --file PATH is given.
void CheckTextOperand(const std::vector<std::string>& operands,
                      const std::optional<std::string>& file);

// The text of the TEXT operand, or of the file when there is none (CheckTextOperand passed).
std::u16string ReadTextOperand(const std::vector<std::string>& operands,
                               const std::optional<std::string>& file);

// The argument's UTF-8 bytes as UTF-16. Throws TUsageError when they are not valid UTF-8.
std::u16string TextFromArgument(const std::string& argument);

// The file's bytes ("-": standard input's) as UTF-8, exactly (CR LF and a final line break kept); a
// leading EF BB BF is a byte-order mark, not text. At most kLongestTextFile bytes are read: a
// longer file, whatever its size or kind
// (/dev/zero included), throws TTextTooLong at once. Throws TUsageError when the file cannot be
// read or is not valid UTF-8.
std::u16string TextFromFile(const std::string& path);

}  // namespace cli
