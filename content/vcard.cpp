/*
 * Writes a contact as a vCard 3.0, one property after another between BEGIN and END. Text values
 * are checked and escaped first, then TCard joins each to its property name and folds the line, so
 * folding sees the escapes and does not split them. Optional properties are left out when empty,
 * while N and FN are written for every card. A bad field throws and the card begun is dropped.
 */
#include "content/vcard.h"

#include <string_view>

#include "content/content_error.h"
#include "content/field_checks.h"
#include "content/line_folding.h"
#include "content/phone.h"

namespace content {
namespace {

constexpr std::size_t kLongestValue = 1000;  // no QR Code symbol holds a card much longer

// A text value with vCard's escapes; CR LF, CR or LF each become \n.
std::string Escaped(std::string_view value) {
  std::string escaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r' || c == '\n') {
      escaped += "\\n";
      // CR LF gives a single \n, so its LF is skipped.
      if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
      continue;
    }
    // Semicolons separate the components of N and ADR, so one inside a value needs its backslash:
    // "a;b" becomes a\;b. The backslash itself is escaped so that it is not read as the start of
    // an escape.
    if (c == '\\' || c == ',' || c == ';') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// The length limit applies to the value as typed, before escaping lengthens it.
std::string Text(std::string_view field, std::string_view value, bool lineBreaks = false) {
  CheckText(field, value, kLongestValue, lineBreaks);
  return Escaped(value);
}

// Joins the parts given with single spaces, in spoken order, and falls back on the organisation.
// The result is not escaped yet, and it is empty when no part and no organisation is given, which
// VCardText refuses.
std::string FormattedName(const TContact& contact) {
  std::string name;
  for (const std::string* part : {&contact.Prefix, &contact.GivenName, &contact.AdditionalNames,
                                  &contact.FamilyName, &contact.Suffix}) {
    if (part->empty()) continue;
    if (!name.empty()) name += ' ';
    name += *part;
  }
  return name.empty() ? contact.Organisation : name;
}

// Refuses an empty address, since it has no @, so callers test for one first.
void CheckEmail(std::string_view field, std::string_view email) {
  CheckText(field, email, 254);
  const std::size_t at = email.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 == email.size() ||
      email.find('@', at + 1) != std::string_view::npos ||
      email.find(' ') != std::string_view::npos) {
    throw TContentError(field, "not an e-mail address (name@domain)",
                        "não é um endereço de correio (nome@domínio)");
  }
}

// Collects the finished lines of a card. Values must come already escaped, because Add only joins
// and folds.
class TCard {
 public:
  void Add(std::string_view property, std::string_view value) {
    FText += FoldedLine(std::string(property) + ":" + std::string(value));
  }
  void AddIfGiven(std::string_view property, std::string_view value) {
    if (!value.empty()) Add(property, value);
  }
  // Moves the text out, so it has to be the last call on the card.
  std::string Take() { return std::move(FText); }

 private:
  std::string FText;
};

// The first two components are left empty. The seven components have six semicolons between them,
// so an address with nothing given is exactly ";;;;;;", which VCardText compares against.
std::string Address(const TContact& c) {
  // post office box; extended address; street; locality; region; postal code; country
  return ";;" + Text("street", c.Street, true) + ";" + Text("locality", c.Locality) + ";" +
         Text("region", c.Region) + ";" + Text("postal-code", c.PostalCode) + ";" +
         Text("country", c.Country);
}

}  // namespace

std::string VCardText(const TContact& c) {
  const std::string name = FormattedName(c);
  if (name.empty()) {
    throw TContentError("family-name", "a contact needs a name or an organisation",
                        "um contacto precisa de um nome ou de uma organização");
  }
  // Family name first, as N wants it, unlike FormattedName. With only an organisation this is
  // ";;;;" and is still written.
  const std::string n = Text("family-name", c.FamilyName) + ";" + Text("given-name", c.GivenName) +
                        ";" + Text("additional-names", c.AdditionalNames) + ";" +
                        Text("prefix", c.Prefix) + ";" + Text("suffix", c.Suffix);
  TCard card;
  card.Add("BEGIN", "VCARD");
  card.Add("VERSION", "3.0");
  card.Add("N", n);
  // No check of its own is needed: the parts of the name went through Text for N, and the
  // organisation does for ORG.
  card.Add("FN", Escaped(name));
  card.AddIfGiven("ORG", Text("organisation", c.Organisation));
  // Spaces are kept as typed. CheckedPhone admits no comma, semicolon or backslash, so the number
  // needs no escaping.
  card.AddIfGiven("TEL;TYPE=VOICE", CheckedPhone("phone", c.Phone, true));
  card.AddIfGiven("TEL;TYPE=CELL", CheckedPhone("mobile", c.Mobile, true));
  card.AddIfGiven("TEL;TYPE=WORK,VOICE", CheckedPhone("work-phone", c.WorkPhone, true));
  if (!c.Email.empty()) CheckEmail("email", c.Email);
  if (!c.WorkEmail.empty()) CheckEmail("work-email", c.WorkEmail);
  card.AddIfGiven("EMAIL;TYPE=INTERNET", Escaped(c.Email));
  card.AddIfGiven("EMAIL;TYPE=INTERNET,WORK", Escaped(c.WorkEmail));
  const std::string address = Address(c);
  if (address != ";;;;;;") card.Add("ADR", address);
  CheckText("url", c.Url, kLongestValue);
  if (c.Url.find(' ') != std::string::npos) {
    throw TContentError("url", "holds a space (write it as %20)", "tem um espaço (escreve %20)");
  }
  // Added without escapes, so commas and semicolons in the address stay as they are.
  card.AddIfGiven("URL", c.Url);
  card.AddIfGiven("NOTE", Text("note", c.Note, true));
  card.Add("END", "VCARD");
  return card.Take();
}

}  // namespace content
