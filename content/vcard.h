#pragma once
// A contact as a vCard 3.0 (RFC 2426): BEGIN:VCARD, VERSION:3.0, N, FN, then the fields given,
// END:VCARD, each line ended by CR LF and folded at 75 octets. In text values \ , ; and line
// breaks are escaped as \\ \, \; and \n.

#include <string>

namespace content {

struct TContact {
  // N: family name; given name; additional names; honorific prefix; honorific suffix.
  std::string FamilyName, GivenName, AdditionalNames, Prefix, Suffix;
  std::string Organisation;
  std::string Phone, Mobile, WorkPhone;  // TEL;TYPE=VOICE, CELL, WORK
  std::string Email, WorkEmail;          // EMAIL;TYPE=INTERNET, and WORK
  // ADR: the street (line breaks allowed), locality, region, postal code, country.
  std::string Street, Locality, Region, PostalCode, Country;
  std::string Url;
  std::string Note;  // line breaks allowed
};

// The card, or TContentError naming the field: "family-name" when neither a name part nor an
// organisation is given (FN would be empty), a phone with other characters than digits, spaces
// and + ( ) - ., an e-mail without one @ between two parts, a URL with a space, a line break
// outside the street and the note, any control character.
std::string VCardText(const TContact& contact);

}  // namespace content
