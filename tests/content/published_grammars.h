#pragma once
// Readers of the Wi-Fi and vCard texts written from their published grammars, apart from the
// builders, so that a text is checked by what a phone would take out of it.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content_test {

// The fields of WIFI:K:V;...;; (the form phone cameras read): each value unescaped (\x is x), and a value in
// unescaped double quotes taken without them. nullopt when the text does not follow the form.
std::optional<std::map<std::string, std::string>> ParseWifi(std::string_view text);

struct TVCardProperty {
  std::string Name;                 // "TEL"
  std::string Parameters;           // "TYPE=CELL", as written
  std::vector<std::string> Values;  // split at unescaped ";", each unescaped
};

// The properties of a vCard 3.0 (RFC 2426) between BEGIN and END, after unfolding. nullopt when
// a line does not end with CR LF, is longer than 75 octets or is not valid UTF-8 by itself.
std::optional<std::vector<TVCardProperty>> ParseVCard(std::string_view text);

}  // namespace content_test
