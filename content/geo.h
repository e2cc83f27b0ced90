#pragma once
// A place: geo:latitude,longitude (RFC 5870, WGS 84), in decimal degrees.

#include <string>
#include <string_view>

namespace content {

// The URI, or TContentError naming "latitude" or "longitude": a decimal number (an optional - or
// +, digits, an optional . and digits) from -90 to 90, and from -180 to 180. A + is dropped, as
// the URI takes only -.
std::string GeoText(std::string_view latitude, std::string_view longitude);

}  // namespace content
