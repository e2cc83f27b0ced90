/*
 * Joins a row's record into one comma-separated line, quoting only the fields whose text could
 * break it apart.
 */
#include "batch/manifest_line.h"

#include <string_view>

namespace batch {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Indexed by the level's numeric value, so the letters must stand in the order of that
// enumeration's values.
constexpr std::string_view kLevelLetters = "LMQH";

std::string_view ReadBackWord(TReadBackState state) {
  switch (state) {
    case TReadBackState::kReadBack:
      return "yes";
    case TReadBackState::kNotReadBack:
      return "no";
    case TReadBackState::kNotChecked:
      break;
  }
  return "not checked";
}

std::string Field(std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
  // Inner quotes are doubled so that they don't end the field early: a"b,c becomes "a""b,c".
  std::string quoted = "\"";
  for (const char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string ManifestLine(const TRowRecord& record) {
  const TRowSymbol& symbol = record.Symbol;
  const char level = kLevelLetters[static_cast<std::size_t>(record.Level)];
  // An empty Sha256 or Shown still gets its comma, so every line has the same ten columns.
  std::string line = std::to_string(record.Row) + "," + Field(record.FileName) + "," +
                     std::to_string(symbol.Version) + "," + level + "," +
                     std::to_string(symbol.Modules) + "," + Field(symbol.ModuleSize) + "," +
                     std::to_string(symbol.Payload.size()) + "," +
                     std::string(ReadBackWord(record.ReadBack)) + "," + record.Sha256 + "," +
                     Field(record.Shown.value_or(""));
  return line.append(kLineEnd);
}

}  // namespace batch
