/*
 * Turns START[..END][:STEP] into a TSerialRange by cutting the text from the right: the step after
 * the first colon comes off, then what is left is split at "..". A part that does not parse makes
 * Refuse throw, quoting the whole text in two languages.
 */
#include "row_template/serial_range.h"

#include <string>

#include "row_template/row_template.h"

namespace row_template {
namespace {

constexpr std::uint64_t kLargestSerial = 999'999'999'999;

std::optional<std::uint64_t> Number(std::string_view text) {
  // Twelve digits at most keep the running number far below what 64 bits hold, so the loop cannot
  // overflow.
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::uint64_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return number <= kLargestSerial ? std::optional(number) : std::nullopt;
}

[[noreturn]] void Refuse(std::string_view text) {
  const std::string given(text);
  throw TTemplateError(
      "takes START[..END][:STEP] (numbers from 0 to 999999999999, STEP from "
      "1), not '" +
          given + "'",
      "aceita INÍCIO[..FIM][:PASSO] (números de 0 a 999999999999, PASSO de 1 "
      "em diante), não '" +
          given + "'");
}

}  // namespace

TSerialRange ParseSerialRange(std::string_view text) {
  TSerialRange range;
  std::string_view rest = text;
  if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
    const std::optional<std::uint64_t> step = Number(rest.substr(colon + 1));
    if (!step || *step == 0) Refuse(text);
    range.Step = *step;
    rest = rest.substr(0, colon);
  }
  const std::size_t dots = rest.find("..");
  // Without ".." dots is npos and substr takes all of rest, so "7" starts at 7.
  const std::optional<std::uint64_t> start = Number(rest.substr(0, dots));
  if (!start) Refuse(text);
  range.Start = *start;
  if (dots != std::string_view::npos) {
    range.End = Number(rest.substr(dots + 2));
    // END equal to START passes and counts one number; Count relies on END not being lower, since
    // its subtraction is unsigned.
    if (!range.End || *range.End < range.Start) Refuse(text);
  }
  return range;
}

}  // namespace row_template
