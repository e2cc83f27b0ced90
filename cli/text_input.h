#pragma once
// The text a command encodes, given as TEXT or as --file PATH.

#include <stdexcept>
#include <string>

namespace cli {

// A --file longer than any symbol holds: status 3, told without reading the rest of it.
class TTextTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The argument's UTF-8 bytes as UTF-16. Throws UsageError when they are not valid UTF-8.
std::u16string TextFromArgument(const std::string& argument);

// The file's bytes as UTF-8, exactly (CR LF and a final line break kept); a leading EF BB BF is a
// byte-order mark, not text. At most a byte-order mark, 7089 bytes (the most characters a symbol
// holds, digits) and one more code point are read: a longer file, whatever its size or kind
// (/dev/zero included), throws TTextTooLong at once. Throws UsageError when the file cannot be
// read or is not valid UTF-8.
std::u16string TextFromFile(const std::string& path);

}  // namespace cli
