#pragma once
// The separators between file name and text in a list file, and splitting a line at one.

#include <array>
#include <optional>
#include <string_view>

namespace list {

constexpr char16_t kSemicolon = 59;
constexpr char16_t kComma = 44;
constexpr char16_t kTab = 9;

// The saved list always uses the semicolon, whatever the window's choices.
constexpr char16_t kSavedListSeparator = kSemicolon;

// The items " ;", " ,", "Tab" of the import and export separator groups, by item index.
constexpr std::array<char16_t, 3> kSeparatorChoices = {kSemicolon, kComma, kTab};

struct TSplitLine {
  std::u16string_view FileName;
  std::u16string_view Text;  // may hold further separators
};

// Splits at the first separator; nullopt when the line has none (an empty line included).
std::optional<TSplitLine> SplitAtSeparator(std::u16string_view line, char16_t separator);

}  // namespace list
