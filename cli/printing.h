#pragma once
// The lines selvarqr prints about its input: a name or path from a list or an argument may hold
// control characters, which are shown escaped (\x1b), never sent raw to a terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// "selvarqr COMMAND: message" and a line break on stderr, control characters escaped.
void PrintError(std::string_view command, std::string_view message);

// "U+7EFF '绿'" for each character, joined with ", ".
std::string CharacterNames(const std::u32string& characters);

// The warning that a single picture's caption has characters no installed font has; none when
// missing is empty.
void WarnMissingCharacters(std::string_view command, const std::u32string& missing);

// "1 file", "2 files": count and the word that goes with it.
std::string Plural(std::size_t count, std::string_view one, std::string_view many);

}  // namespace cli
