/*
 * Builds the text in one pass: WifiText has the name and then the password checked, so that the
 * code joining the fields meets only accepted values. IsRawKey is asked by both the password
 * check, to accept a key by its digits, and WifiText, to leave that key unquoted, so the two
 * follow one rule.
 */
#include "content/wifi.h"

#include <string_view>

#include "content/content_error.h"
#include "content/field_checks.h"

namespace content {
namespace {

constexpr std::size_t kLongestSsidBytes = 32;  // IEEE 802.11
constexpr std::size_t kShortestWpaPassphrase = 8;
constexpr std::size_t kLongestWpaPassphrase = 63;
constexpr std::size_t kWpaRawKeyHexDigits = 64;
constexpr std::size_t kWepPassphraseLengths[] = {5, 13};
constexpr std::size_t kWepRawKeyHexDigits[] = {10, 26};
constexpr std::string_view kEscaped = "\\;,:\"";

std::string Escaped(std::string_view value) {
  std::string escaped;
  for (const char c : value) {
    if (kEscaped.find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Called for WPA and WEP only: whatever is not WPA is measured by the WEP lengths.
bool IsRawKey(const TWifiNetwork& network) {
  const std::size_t length = network.Password.size();
  if (!IsHex(network.Password)) return false;
  if (network.Security == TWifiSecurity::kWpa) return length == kWpaRawKeyHexDigits;
  return length == kWepRawKeyHexDigits[0] || length == kWepRawKeyHexDigits[1];
}

// An all-hex value in quotes, so that no reader takes it for bytes written in hex.
std::string Field(std::string_view value, bool rawKey = false) {
  // Hex digits include none of the escaped characters, so the quoted form needs no escaping. The
  // WPA password 12345678 is all hex but too short for a raw key, and so gets quotes.
  if (!IsHex(value) || rawKey) return Escaped(value);
  std::string quoted(1, '"');
  return quoted.append(value).append(1, '"');
}

void CheckSsid(const std::string& ssid) {
  if (ssid.empty()) throw TContentError("ssid", "must not be empty", "não pode ficar vazio");
  CheckText("ssid", ssid, kLongestSsidBytes);
  // size() counts bytes: 20 letters of two bytes each make 40 and are refused.
  if (ssid.size() > kLongestSsidBytes) {
    throw TContentError("ssid", "longer than 32 bytes, the most a network name holds",
                        "tem mais de 32 bytes, o máximo de um nome de rede");
  }
}

void CheckPassword(const TWifiNetwork& network) {
  const std::string& password = network.Password;
  if (network.Security == TWifiSecurity::kNone) {
    if (!password.empty()) {
      throw TContentError("password", "given for a network without a password (security none)",
                          "dada para uma rede sem palavra-passe");
    }
    return;
  }
  // The limit is the raw key's 64, one above the longest passphrase, so that such a key can reach
  // the test below.
  CheckText("password", password, kWpaRawKeyHexDigits);
  const std::size_t length = CharacterCount(password);
  if (network.Security == TWifiSecurity::kWpa) {
    // 64 characters with one that is no hex digit fail both halves.
    if (IsRawKey(network) ||
        (length >= kShortestWpaPassphrase && length <= kLongestWpaPassphrase)) {
      return;
    }
    throw TContentError("password", "a WPA password has 8 to 63 characters, or 64 hex digits",
                        "uma palavra-passe WPA tem de 8 a 63 caracteres, ou 64 dígitos hex");
  }
  if (IsRawKey(network) || length == kWepPassphraseLengths[0] ||
      length == kWepPassphraseLengths[1]) {
    return;
  }
  throw TContentError("password", "a WEP key has 5 or 13 characters, or 10 or 26 hex digits",
                      "uma chave WEP tem 5 ou 13 caracteres, ou 10 ou 26 dígitos hex");
}

std::string_view SecurityName(TWifiSecurity security) {
  switch (security) {
    case TWifiSecurity::kWpa:
      return "WPA";
    case TWifiSecurity::kWep:
      return "WEP";
    case TWifiSecurity::kNone:
      break;
  }
  return "nopass";
}

}  // namespace

std::string WifiText(const TWifiNetwork& network) {
  CheckSsid(network.Ssid);
  CheckPassword(network);
  std::string text =
      "WIFI:T:" + std::string(SecurityName(network.Security)) + ";S:" + Field(network.Ssid) + ";";
  if (network.Security != TWifiSecurity::kNone) {
    text += "P:" + Field(network.Password, IsRawKey(network)) + ";";
  }
  if (network.Hidden) text += "H:true;";
  // This closes the whole text after the last field's own semicolon: WIFI:T:nopass;S:Home;;
  return text + ";";
}

}  // namespace content
