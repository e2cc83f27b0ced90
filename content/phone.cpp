/*
 * Checks phone numbers and puts them into tel: and SMSTO: texts. CheckedPhone lets an empty value
 * through for optional fields, so the two text builders go through RequiredPhone, which asks for a
 * value first.
 */
#include "content/phone.h"

#include <algorithm>

#include "content/content_error.h"
#include "content/field_checks.h"

namespace content {
namespace {

constexpr std::size_t kLongestNumber = 40;
constexpr std::size_t kLongestMessage = 2000;

std::string RequiredPhone(std::string_view number) {
  CheckGiven("number", number);
  return CheckedPhone("number", number, false);
}

}  // namespace

std::string CheckedPhone(std::string_view field, std::string_view value, bool keepSpaces) {
  CheckText(field, value, kLongestNumber);
  // Only one leading + is taken off, so a second one fails the character test below.
  const std::string_view rest = value.starts_with('+') ? value.substr(1) : value;
  const bool digit =
      std::any_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!value.empty() &&
      (!digit || rest.find_first_not_of("0123456789 ()-.") != std::string::npos)) {
    throw TContentError(field,
                        "not a phone number (digits, an optional + first, spaces and ( ) - .)",
                        "não é um número de telefone (algarismos, + no início, espaços e ( ) - .)");
  }
  // Only spaces go; the other separators stay: "+351 21-000" becomes "+35121-000".
  return keepSpaces ? std::string(value) : WithoutSpaces(value);
}

std::string TelText(std::string_view number) {
  return "tel:" + RequiredPhone(number);
}

std::string SmsText(std::string_view number, std::string_view message) {
  const std::string phone = RequiredPhone(number);
  CheckText("message", message, kLongestMessage, true);
  // The number cannot hold a colon, so the second colon ends it and the message may hold colons of
  // its own.
  return "SMSTO:" + phone + ":" + std::string(message);
}

}  // namespace content
