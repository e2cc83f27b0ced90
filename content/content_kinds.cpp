#include "content/content_kinds.h"

#include <algorithm>

#include "content/content_error.h"
#include "content/field_checks.h"
#include "content/geo.h"
#include "content/mailto.h"
#include "content/phone.h"
#include "content/sepa.h"
#include "content/vcard.h"
#include "content/wifi.h"

namespace content {
namespace {

using enum TFieldKind;

constexpr TContentField kWifiFields[] = {
    {"ssid", "Nome da rede (SSID)", kText, true},
    {"password", "Palavra-passe", kText, false},
    {"security", "Segurança", kSecurity, false},
    {"hidden", "Rede oculta", kFlag, false},
};
constexpr TContentField kContactFields[] = {
    {"given-name", "Nome próprio", kText, false},
    {"family-name", "Apelido", kText, false},
    {"additional-names", "Outros nomes", kText, false},
    {"prefix", "Título (antes do nome)", kText, false},
    {"suffix", "Sufixo (depois do nome)", kText, false},
    {"organisation", "Organização", kText, false},
    {"phone", "Telefone", kText, false},
    {"mobile", "Telemóvel", kText, false},
    {"work-phone", "Telefone do trabalho", kText, false},
    {"email", "Correio eletrónico", kText, false},
    {"work-email", "Correio do trabalho", kText, false},
    {"street", "Morada", kLongText, false},
    {"locality", "Localidade", kText, false},
    {"region", "Região", kText, false},
    {"postal-code", "Código postal", kText, false},
    {"country", "País", kText, false},
    {"url", "Página web", kText, false},
    {"note", "Nota", kLongText, false},
};
constexpr TContentField kEmailFields[] = {
    {"to", "Para", kText, true},
    {"subject", "Assunto", kText, false},
    {"body", "Mensagem", kLongText, false},
};
constexpr TContentField kPhoneFields[] = {
    {"number", "Número", kText, true},
};
constexpr TContentField kSmsFields[] = {
    {"number", "Número", kText, true},
    {"message", "Mensagem", kLongText, false},
};
constexpr TContentField kGeoFields[] = {
    {"latitude", "Latitude (graus, -90 a 90)", kText, true},
    {"longitude", "Longitude (graus, -180 a 180)", kText, true},
};
constexpr TContentField kSepaFields[] = {
    {"name", "Beneficiário", kText, true},
    {"iban", "IBAN", kText, true},
    {"bic", "BIC (opcional)", kText, false},
    {"amount", "Montante (EUR)", kText, false},
    {"purpose", "Código de finalidade", kText, false},
    {"reference", "Referência do credor", kText, false},
    {"remittance", "Texto da transferência", kText, false},
    {"information", "Nota para o ordenante", kText, false},
};

std::string Value(const TFieldValues& values, std::string_view name) {
  const auto found = values.find(name);
  return found == values.end() ? std::string() : found->second;
}

bool Flag(const TFieldValues& values, std::string_view name) {
  const std::string value = UpperCase(Value(values, name));
  for (const std::string_view yes : {"1", "YES", "TRUE", "SIM", "X"}) {
    if (value == yes) return true;
  }
  for (const std::string_view no : {"", "0", "NO", "FALSE", "NÃO", "NãO", "NAO"}) {
    if (value == no) return false;
  }
  throw TContentError(name, "takes yes or no, not '" + Value(values, name) + "'",
                      "aceita sim ou não, não '" + Value(values, name) + "'");
}

TWifiSecurity Security(const TFieldValues& values) {
  const std::string value = UpperCase(Value(values, "security"));
  if (value.empty() || value == "WPA" || value == "WPA2" || value == "WPA3")
    return TWifiSecurity::kWpa;
  if (value == "WEP") return TWifiSecurity::kWep;
  if (value == "NONE" || value == "NOPASS") return TWifiSecurity::kNone;
  throw TContentError("security", "takes wpa, wep or none, not '" + Value(values, "security") + "'",
                      "aceita wpa, wep ou none, não '" + Value(values, "security") + "'");
}

TBuiltContent BuildWifi(const TFieldValues& v) {
  return {WifiText({Value(v, "ssid"), Value(v, "password"), Security(v), Flag(v, "hidden")})};
}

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

TBuiltContent BuildSepa(const TFieldValues& v) {
  return SepaContent({Value(v, "name"), Value(v, "iban"), Value(v, "bic"), Value(v, "amount"),
                      Value(v, "purpose"), Value(v, "reference"), Value(v, "remittance"),
                      Value(v, "information")});
}

constexpr TContentKind kKinds[] = {
    {"wifi", "Rede Wi-Fi", kWifiFields, BuildWifi},
    {"contact", "Contacto (vCard)", kContactFields, BuildContact},
    {"email", "Correio eletrónico", kEmailFields, BuildEmail},
    {"phone", "Telefone", kPhoneFields, BuildPhone},
    {"sms", "Mensagem SMS", kSmsFields, BuildSms},
    {"geo", "Localização", kGeoFields, BuildGeo},
    {"sepa", "Transferência SEPA", kSepaFields, BuildSepa},
};

}  // namespace

std::span<const TContentKind> ContentKinds() {
  return kKinds;
}

const TContentKind* FindContentKind(std::string_view name) {
  const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                  [&](const TContentKind& kind) { return kind.Name == name; });
  return found == std::end(kKinds) ? nullptr : found;
}

const TContentField* FindField(const TContentKind& kind, std::string_view name) {
  const auto found = std::find_if(kind.Fields.begin(), kind.Fields.end(),
                                  [&](const TContentField& field) { return field.Name == name; });
  return found == kind.Fields.end() ? nullptr : &*found;
}

}  // namespace content
