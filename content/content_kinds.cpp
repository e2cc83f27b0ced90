/*
 * Turns a map of field values into the finished text of one kind of content, driven by a single
 * constant table. Each row ties a kind's name to its field list and to a function that picks
 * values out of the map by field name and hands them to that format's own builder. A caller finds
 * a row and calls its Build. Field names stand both in the field arrays and in the Build
 * functions, and only equal spelling ties the two: a name changed in one place reads as a missing
 * value in the other. Flags and the security word are interpreted here; the other values go on as
 * given.
 */
#include "content/content_kinds.h"

#include <algorithm>

#include "content/content_error.h"
#include "content/field_checks.h"
#include "content/geo.h"
#include "content/gs1_digital_link.h"
#include "content/mailto.h"
#include "content/phone.h"
#include "content/sepa.h"
#include "content/vcard.h"
#include "content/wifi.h"

namespace content {
namespace {

using enum TFieldKind;

// A row fills TContentField in order: name, Portuguese caption, English description, kind,
// required. The Build functions do not look at Required, so a required field left out reaches the
// builder as an empty string.
constexpr TContentField kWifiFields[] = {
    {"ssid", "Nome da rede (SSID)", "the network name (SSID), at most 32 bytes", kText, true},
    {"password", "Palavra-passe",
     "WPA: 8 to 63 characters or 64 hex digits; WEP: 5 or 13, or 10 or 26 hex", kText, false},
    {"security", "Segurança", "wpa (default, also WPA2/WPA3), wep or none", kSecurity, false},
    {"hidden", "Rede oculta", "the network is hidden (not announced)", kFlag, false},
};
// No single field is marked required, and BuildContact makes no check of its own on what is
// missing.
constexpr TContentField kContactFields[] = {
    {"given-name", "Nome próprio", "given name", kText, false},
    {"family-name", "Apelido", "family name", kText, false},
    {"additional-names", "Outros nomes", "middle names", kText, false},
    {"prefix", "Título (antes do nome)", "honorific prefix (Dr.)", kText, false},
    {"suffix", "Sufixo (depois do nome)", "honorific suffix (Jr.)", kText, false},
    {"organisation", "Organização", "organisation", kText, false},
    {"phone", "Telefone", "phone (voice)", kText, false},
    {"mobile", "Telemóvel", "mobile phone", kText, false},
    {"work-phone", "Telefone do trabalho", "work phone", kText, false},
    {"email", "Correio eletrónico", "e-mail address", kText, false},
    {"work-email", "Correio do trabalho", "work e-mail address", kText, false},
    {"street", "Morada", "street address (line breaks allowed)", kLongText, false},
    {"locality", "Localidade", "town or city", kText, false},
    {"region", "Região", "region", kText, false},
    {"postal-code", "Código postal", "postal code", kText, false},
    {"country", "País", "country", kText, false},
    {"url", "Página web", "web page", kText, false},
    {"note", "Nota", "note (line breaks allowed)", kLongText, false},
};
constexpr TContentField kEmailFields[] = {
    {"to", "Para", "the address to write to (name@domain)", kText, true},
    {"subject", "Assunto", "subject", kText, false},
    {"body", "Mensagem", "message (line breaks allowed)", kLongText, false},
};
constexpr TContentField kPhoneFields[] = {
    {"number", "Número", "phone number: digits, + first, spaces, ( ) - .", kText, true},
};
constexpr TContentField kSmsFields[] = {
    {"number", "Número", "phone number: digits, + first, spaces, ( ) - .", kText, true},
    {"message", "Mensagem", "message (line breaks allowed)", kLongText, false},
};
// Coordinates travel as text, not as numbers, so GeoText can write the digits just as they were
// typed.
constexpr TContentField kGeoFields[] = {
    {"latitude", "Latitude (graus, -90 a 90)", "latitude in decimal degrees, -90 to 90", kText,
     true},
    {"longitude", "Longitude (graus, -180 a 180)", "longitude in decimal degrees, -180 to 180",
     kText, true},
};
// The limits in these descriptions are help text only; nothing in this table enforces them. A row
// cannot express that two fields exclude each other either, so that rule shows only in the
// wording.
constexpr TContentField kSepaFields[] = {
    {"name", "Beneficiário", "the beneficiary, at most 70 characters", kText, true},
    {"iban", "IBAN", "the beneficiary's IBAN (spaces allowed)", kText, true},
    {"bic", "BIC (opcional)", "the bank's BIC, 8 or 11 characters", kText, false},
    {"amount", "Montante (EUR)", "euros, 0.01 to 999999999.99, at most 2 decimals", kText, false},
    {"purpose", "Código de finalidade", "ISO 20022 purpose code, 4 letters", kText, false},
    {"reference", "Referência do credor", "creditor reference, at most 35 (RF... is checked)",
     kText, false},
    {"remittance", "Texto da transferência", "remittance text, at most 140 (not with --reference)",
     kText, false},
    {"information", "Nota para o ordenante", "note shown to the payer, at most 70", kText, false},
};

// This order need not match the order in the address, where cpv comes before lot and serial,
// because BuildGs1 picks each value by name.
constexpr TContentField kGs1Fields[] = {
    {"gtin", "GTIN (8, 12, 13 ou 14 dígitos)", "the GTIN: 8, 12, 13 or 14 digits, check digit last",
     kText, true},
    {"lot", "Lote", "lot (AI 10), at most 20 characters of GS1 set 82", kText, false},
    {"expiry", "Validade (AAAA-MM-DD)", "expiry date (AI 17), YYYY-MM-DD or DD/MM/YYYY", kText,
     false},
    {"serial", "Número de série", "serial number (AI 21), at most 20 characters of set 82", kText,
     false},
    {"cpv", "Variante do produto", "consumer product variant (AI 22), at most 20 of set 82", kText,
     false},
    {"domain", "Domínio (https://id.gs1.org)",
     "the address's domain, https://host[/path] (default https://id.gs1.org)", kText, false},
};

// A missing field and an empty one look the same to the callers. The map's std::less<> lets find
// take the string_view without building a std::string key.
std::string Value(const TFieldValues& values, std::string_view name) {
  const auto found = values.find(name);
  return found == values.end() ? std::string() : found->second;
}

// Compares in upper case so that any case is accepted, and throws on an unknown word instead of
// taking it for no.
bool Flag(const TFieldValues& values, std::string_view name) {
  const std::string value = UpperCase(Value(values, name));
  for (const std::string_view yes : {"1", "YES", "TRUE", "SIM", "X"}) {
    if (value == yes) return true;
  }
  // UpperCase changes ASCII letters only, so the ã keeps its case: "não" arrives here as "NãO" and
  // "NÃO" as itself, and both need an entry.
  for (const std::string_view no : {"", "0", "NO", "FALSE", "NÃO", "NãO", "NAO"}) {
    if (value == no) return false;
  }
  // The message quotes the value as it was given, not its upper-case form.
  throw TContentError(name, "takes yes or no, not '" + Value(values, name) + "'",
                      "aceita sim ou não, não '" + Value(values, name) + "'");
}

// The three WPA names give one and the same value. WPA is also the default, so an open network has
// to be named explicitly as none or nopass.
TWifiSecurity Security(const TFieldValues& values) {
  const std::string value = UpperCase(Value(values, "security"));
  if (value.empty() || value == "WPA" || value == "WPA2" || value == "WPA3")
    return TWifiSecurity::kWpa;
  if (value == "WEP") return TWifiSecurity::kWep;
  if (value == "NONE" || value == "NOPASS") return TWifiSecurity::kNone;
  throw TContentError("security", "takes wpa, wep or none, not '" + Value(values, "security") + "'",
                      "aceita wpa, wep ou none, não '" + Value(values, "security") + "'");
}

// The inner braces fill the parameter by position, so this order must follow the struct's members.
// They are evaluated left to right: a bad security value is reported before a bad hidden flag.
// Only Text is given to the result, which leaves MinimumLevel at kL.
TBuiltContent BuildWifi(const TFieldValues& v) {
  return {WifiText({Value(v, "ssid"), Value(v, "password"), Security(v), Flag(v, "hidden")})};
}

// Assigning by member name keeps these strings from being swapped unnoticed, which a positional
// list of values of one type would allow. A new contact field needs a line here as well as a row
// in kContactFields.
TBuiltContent BuildContact(const TFieldValues& v) {
  TContact c;
  c.GivenName = Value(v, "given-name");
  c.FamilyName = Value(v, "family-name");
  c.AdditionalNames = Value(v, "additional-names");
  c.Prefix = Value(v, "prefix");
  c.Suffix = Value(v, "suffix");
  c.Organisation = Value(v, "organisation");
  c.Phone = Value(v, "phone");
  c.Mobile = Value(v, "mobile");
  c.WorkPhone = Value(v, "work-phone");
  c.Email = Value(v, "email");
  c.WorkEmail = Value(v, "work-email");
  c.Street = Value(v, "street");
  c.Locality = Value(v, "locality");
  c.Region = Value(v, "region");
  c.PostalCode = Value(v, "postal-code");
  c.Country = Value(v, "country");
  c.Url = Value(v, "url");
  c.Note = Value(v, "note");
  return {VCardText(c)};
}

// All three values are strings filled in by position, so a swapped pair would still compile.
TBuiltContent BuildEmail(const TFieldValues& v) {
  return {MailtoText({Value(v, "to"), Value(v, "subject"), Value(v, "body")})};
}

TBuiltContent BuildPhone(const TFieldValues& v) {
  return {TelText(Value(v, "number"))};
}

TBuiltContent BuildSms(const TFieldValues& v) {
  return {SmsText(Value(v, "number"), Value(v, "message"))};
}

TBuiltContent BuildGeo(const TFieldValues& v) {
  return {GeoText(Value(v, "latitude"), Value(v, "longitude"))};
}

// Passes on the whole result of SepaContent, its MinimumLevel included, where the other Build
// functions supply only the text. The eight strings go by position and must keep the order of the
// parameter's members.
TBuiltContent BuildSepa(const TFieldValues& v) {
  return SepaContent({Value(v, "name"), Value(v, "iban"), Value(v, "bic"), Value(v, "amount"),
                      Value(v, "purpose"), Value(v, "reference"), Value(v, "remittance"),
                      Value(v, "information")});
}

// The order is that of TGs1Product, with cpv second, not that of kGs1Fields. CurrentYear is not
// given, so it keeps the struct's own default.
TBuiltContent BuildGs1(const TFieldValues& v) {
  return {Gs1DigitalLinkText({Value(v, "gtin"), Value(v, "cpv"), Value(v, "lot"),
                              Value(v, "serial"), Value(v, "expiry"), Value(v, "domain")})};
}

// The order of the rows is the order in which ContentKinds and ContentKindNames give them. A new
// kind needs a field array, a Build function and a row here; its name must be unique, since a
// search stops at the first match.
constexpr TContentKind kKinds[] = {
    {"wifi", "Rede Wi-Fi", kWifiFields, BuildWifi},
    {"contact", "Contacto (vCard)", kContactFields, BuildContact},
    {"email", "Correio eletrónico", kEmailFields, BuildEmail},
    {"phone", "Telefone", kPhoneFields, BuildPhone},
    {"sms", "Mensagem SMS", kSmsFields, BuildSms},
    {"geo", "Localização", kGeoFields, BuildGeo},
    {"sepa", "Transferência SEPA", kSepaFields, BuildSepa},
    {"gs1", "Produto GS1 (Digital Link)", kGs1Fields, BuildGs1},
};

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it and
// the pointers found in it.
std::span<const TContentKind> ContentKinds() {
  return kKinds;
}

// The comparison is exact, case included: "wifi" is found and "WiFi" is not.
const TContentKind* FindContentKind(std::string_view name) {
  const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                  [&](const TContentKind& kind) { return kind.Name == name; });
  // The end of the array is not an element, so it is turned into nullptr before a caller can
  // dereference it.
  return found == std::end(kKinds) ? nullptr : found;
}

const TContentField* FindField(const TContentKind& kind, std::string_view name) {
  const auto found = std::find_if(kind.Fields.begin(), kind.Fields.end(),
                                  [&](const TContentField& field) { return field.Name == name; });
  // A span's iterator need not be a pointer, hence &*. The result points into the field array
  // itself, not into kind, so it stays valid after a copied kind is gone.
  return found == kind.Fields.end() ? nullptr : &*found;
}

std::string ContentKindNames() {
  std::string names;
  for (const TContentKind& kind : kKinds) {
    // The separator goes in front of each name but the first, when names is still empty, so none
    // is left over at the end.
    names += (names.empty() ? "" : ", ") + std::string(kind.Name);
  }
  return names;
}

}  // namespace content
