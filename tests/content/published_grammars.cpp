/*
 * Reads Wi-Fi and vCard texts back into fields, so that tests can compare them with what went in.
 * The Wi-Fi reader undoes escapes in the same pass that looks for the end of each value. The vCard
 * reader works in layers: it unfolds the lines, cuts each at its first colon, splits the value at
 * bare semicolons and unescapes the parts last. Both return nullopt when the text breaks the form
 * they check.
 */
#include "published_grammars.h"

#include "text/utf8.h"

namespace content_test {
namespace {

// The vCard escapes: \\ \, \; and \n or \N.
std::string UnescapeVCard(std::string_view value) {
  std::string plain;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      plain += value[i];
      continue;
    }
    const char next = value[++i];
    plain += next == 'n' || next == 'N' ? '\n' : next;
  }
  return plain;
}

// Escapes are kept in the parts, so a\;b;c gives a\;b and c. An empty value gives one empty part.
std::vector<std::string> SplitUnescaped(std::string_view value, char separator) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      parts.back() += value.substr(i, 2);
      ++i;
    } else if (value[i] == separator) {
      parts.emplace_back();
    } else {
      parts.back() += value[i];
    }
  }
  return parts;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ParseWifi(std::string_view text) {
  if (!text.starts_with("WIFI:") || !text.ends_with(";;")) return std::nullopt;
  std::map<std::string, std::string> fields;
  std::size_t i = 5;
  // A ';' where a key would start is the second of the closing pair.
  while (i < text.size() && text[i] != ';') {
    const std::size_t colon = text.find(':', i);
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string key(text.substr(i, colon - i));
    std::string value;
    bool quoteFirst = false, quoteLast = false;
    for (i = colon + 1; i < text.size() && text[i] != ';'; ++i) {
      const bool escaped = text[i] == '\\' && i + 1 < text.size();
      if (escaped) ++i;
      quoteFirst = quoteFirst || (value.empty() && !escaped && text[i] == '"');
      quoteLast = !escaped && text[i] == '"';
      value += text[i];
    }
    if (i == text.size()) return std::nullopt;
    // Bare quotes at both ends are dropped, while escaped ones belong to the value. The size check
    // covers a lone quote, which sets both flags.
    if (quoteFirst && quoteLast && value.size() >= 2) value = value.substr(1, value.size() - 2);
    fields[key] = value;
    ++i;
  }
  // That last ';' must also end the text.
  return i + 1 == text.size() ? std::optional(fields) : std::nullopt;
}

std::optional<std::vector<TVCardProperty>> ParseVCard(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(start, end - start);
    // Checked before unfolding, so a fold inside a multi-byte character is refused.
    if (line.size() > 75 || !text::IsWellFormedUtf8(line)) return std::nullopt;
    if (line.starts_with(' ') && !lines.empty()) {
      lines.back() += line.substr(1);
    } else {
      lines.emplace_back(line);
    }
    start = end + 2;
  }
  if (lines.empty() || lines.front() != "BEGIN:VCARD" || lines.back() != "END:VCARD") {
    return std::nullopt;
  }
  std::vector<TVCardProperty> properties;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::size_t colon = lines[i].find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string head = lines[i].substr(0, colon);
    const std::size_t semicolon = head.find(';');
    TVCardProperty property{head.substr(0, semicolon),
                            semicolon == std::string::npos ? "" : head.substr(semicolon + 1),
                            {}};
    // Unescaping before the split would turn \; into a separator.
    for (const std::string& part : SplitUnescaped(lines[i].substr(colon + 1), ';')) {
      property.Values.push_back(UnescapeVCard(part));
    }
    properties.push_back(property);
  }
  return properties;
}

}  // namespace content_test
