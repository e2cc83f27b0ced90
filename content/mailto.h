#pragma once
// An e-mail to write: mailto:address?subject=...&body=... (RFC 6068). The subject and the body
// are percent-encoded as UTF-8, every byte but the unreserved letters, digits and - . _ ~, so
// that & ? = # % + and spaces reach the mail program as typed; a line break of the body is sent
// as %0D%0A, as the RFC asks.

#include <string>

namespace content {

struct TEmailMessage {
  std::string To;
  std::string Subject;
  std::string Body;  // line breaks allowed
};

// The URI, or TContentError naming the field: "to" when empty or not one address name@domain.
std::string MailtoText(const TEmailMessage& message);

}  // namespace content
