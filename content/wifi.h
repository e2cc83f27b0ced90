#pragma once
// A Wi-Fi network as phone cameras join it: WIFI:T:<security>;S:<ssid>;P:<password>;H:true;;
// (the text the camera apps of Android and iOS read and offer to join). In S and P the characters
// \ ; , : " are escaped with a backslash. A value made of hex digits only is put in double quotes:
// some readers take an unquoted all-hex SSID or password for raw bytes in hex ("CAFE" would
// join the network named by the two bytes CA FE), while every reader takes a quoted value as the
// characters themselves. A password of exactly a raw key's length (64 hex digits for WPA, 10 or
// 26 for WEP) is a raw key, since no passphrase has that form, and stays unquoted.

#include <string>

namespace content {

enum class TWifiSecurity { kWpa, kWep, kNone };

struct TWifiNetwork {
  std::string Ssid;
  std::string Password;
  TWifiSecurity Security = TWifiSecurity::kWpa;
  bool Hidden = false;
};

// The text, or TContentError naming the field: "ssid" when empty or over 32 bytes (the longest
// an SSID is), "password" when missing for WPA/WEP, given for none, or not of a length the
// security allows (WPA: 8 to 63 characters or 64 hex digits; WEP: 5 or 13 characters or 10 or
// 26 hex digits).
std::string WifiText(const TWifiNetwork& network);

}  // namespace content
