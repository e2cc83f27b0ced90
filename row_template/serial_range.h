#pragma once
// The numbers given to rows: START[..END][:STEP], e.g. 1..500, 100..200:10, 7 (from 7, one a
// row). Numbers from 0 to 999999999999, STEP from 1.

#include <cstdint>
#include <optional>
#include <string_view>

namespace row_template {

struct TSerialRange {
  std::uint64_t Start = 1;
  std::optional<std::uint64_t> End;  // none: as many as there are rows
  std::uint64_t Step = 1;

  // The number of the row at index (from 0).
  std::uint64_t At(std::uint64_t index) const { return Start + index * Step; }
  // The numbers from Start to End (which must be given).
  std::uint64_t Count() const { return (*End - Start) / Step + 1; }
};

// Throws TTemplateError (row_template.h) for text of another form, END below START, STEP 0.
TSerialRange ParseSerialRange(std::string_view text);

}  // namespace row_template
