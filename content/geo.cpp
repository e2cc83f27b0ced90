/*
 * Checks both coordinates as text and joins them into the URI. Each is tested for its form,
 * converted to a double for the range test only, and then written with its own characters, so no
 * digit is rounded or added.
 */
#include "content/geo.h"

#include <charconv>
#include <string>
#include <system_error>

#include "content/content_error.h"

namespace content {
namespace {

constexpr std::size_t kLongestNumber = 30;

// value as the URI writes it, when it is a decimal number within -limit..limit.
std::string Coordinate(std::string_view field, std::string_view value, int limit) {
  // For "-8.61", number stays "-8.61" while digits is "8.61", which splits into whole "8" and
  // fraction "61".
  std::string_view number = value.starts_with('+') ? value.substr(1) : value;
  const std::string_view digits = number.starts_with('-') ? number.substr(1) : number;
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  // Without a point the fraction counts as "0" and passes. With one, both sides need digits, so
  // "41." and ".5" are refused.
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view("0") : digits.substr(point + 1);
  const auto isDigits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::string range = std::to_string(-limit) + " to " + std::to_string(limit);
  if (value.size() > kLongestNumber || !isDigits(whole) || !isDigits(fraction)) {
    throw TContentError(field, "not a decimal number of degrees (" + range + ", with a point)",
                        "não é um número decimal de graus (" + range + ", com ponto)");
  }
  // from_chars always reads a point as the decimal separator, whatever the locale, and does not
  // accept a leading +, which number no longer has.
  double degrees = 0;
  std::from_chars(number.data(), number.data() + number.size(), degrees);
  // The limits themselves are allowed: 90 passes as a latitude, 90.1 does not.
  if (degrees < -limit || degrees > limit) {
    throw TContentError(field, "out of range: " + std::string(value) + " is not within " + range,
                        "fora do intervalo: " + std::string(value) + " não está entre " +
                            std::to_string(-limit) + " e " + std::to_string(limit));
  }
  return std::string(number);
}

}  // namespace

std::string GeoText(std::string_view latitude, std::string_view longitude) {
  return "geo:" + Coordinate("latitude", latitude, 90) + "," +
         Coordinate("longitude", longitude, 180);
}

}  // namespace content
