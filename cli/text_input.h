#pragma once
// The text a command encodes, given as TEXT or as --file PATH.

#include <string>

namespace cli {

// The argument's UTF-8 bytes as UTF-16. Throws UsageError when they are not valid UTF-8.
std::u16string TextFromArgument(const std::string& argument);

// The file's bytes as UTF-8, exactly (CR LF and a final line break kept); a leading EF BB BF is a
// byte-order mark, not text. Throws UsageError when the file cannot be read or is not valid UTF-8.
std::u16string TextFromFile(const std::string& path);

}  // namespace cli
