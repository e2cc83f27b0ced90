/*
 * Builds a mailto: URI by checking the three fields, turning the body's line breaks into CR LF,
 * then percent-encoding and joining. The checks all run before any text is put together. Encoding
 * goes byte by byte, so a UTF-8 character outside ASCII becomes several %XX groups.
 */
#include "content/mailto.h"

#include <string_view>

#include "content/content_error.h"
#include "content/field_checks.h"

namespace content {
namespace {

constexpr std::size_t kLongestAddress = 254;
constexpr std::size_t kLongestText = 2000;
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Every byte but the unreserved ones and those in kept as %XX.
std::string PercentEncoded(std::string_view value, std::string_view kept = "") {
  std::string encoded;
  for (const char c : value) {
    if (IsUnreserved(c) || kept.find(c) != std::string_view::npos) {
      encoded += c;
      continue;
    }
    // Unsigned, because a char above 0x7F may be negative and would then index outside kHexDigits:
    // byte 0xC3 gives 12 and 3, so %C3.
    const auto byte = static_cast<unsigned char>(c);
    encoded += '%';
    encoded += kHexDigits[byte >> 4];
    encoded += kHexDigits[byte & 0xF];
  }
  return encoded;
}

// Line breaks as CR LF, whichever the text had.
std::string WithCrLf(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\r' || value[i] == '\n') {
      text += "\r\n";
      // CR LF is one break, so its LF is skipped instead of adding a second one.
      if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
    } else {
      text += value[i];
    }
  }
  return text;
}

void CheckAddress(std::string_view to) {
  CheckGiven("to", to);
  CheckText("to", to, kLongestAddress);
  const std::size_t at = to.find('@');
  // Without a space find gives npos, which is never below at, so the last test fails only a space
  // before the @. A comma after it is refused too, so a@b,c@d does not pass.
  if (at == 0 || at == std::string_view::npos || at + 1 == to.size() ||
      to.find_first_of("@ ,", at + 1) != std::string_view::npos || to.find(' ') < at) {
    throw TContentError("to", "not one e-mail address (name@domain)",
                        "não é um endereço de correio (nome@domínio)");
  }
}

}  // namespace

std::string MailtoText(const TEmailMessage& message) {
  CheckAddress(message.To);
  CheckText("subject", message.Subject, kLongestText);
  CheckText("body", message.Body, kLongestText, true);
  // RFC 6068's some-delims may stand in an address as they are; the rest is encoded.
  std::string text = "mailto:" + PercentEncoded(message.To, "!$'()*+;:@");
  // The first field given takes the ?, so a body without a subject still starts with ?body=.
  char joint = '?';
  if (!message.Subject.empty()) {
    // The std::string matters: a char plus a bare literal would move a pointer, not join text.
    text += joint + std::string("subject=") + PercentEncoded(message.Subject);
    joint = '&';
  }
  if (!message.Body.empty())
    text += joint + std::string("body=") + PercentEncoded(WithCrLf(message.Body));
  return text;
}

}  // namespace content
