#pragma once
// Phone numbers: tel: (RFC 3966) and SMSTO:number:text, the form phone cameras offer to send.

#include <string>
#include <string_view>

namespace content {

// value when it is a phone number: an optional + first, then digits, spaces and the visual
// separators ( ) - . with at least one digit; without its spaces unless keepSpaces. An empty
// value stays empty. Throws TContentError naming field.
std::string CheckedPhone(std::string_view field, std::string_view value, bool keepSpaces);

// "tel:" and the number without spaces. Field "number": required.
std::string TelText(std::string_view number);

// "SMSTO:" number ":" message. Field "number": required; "message" may hold line breaks.
std::string SmsText(std::string_view number, std::string_view message);

}  // namespace content
