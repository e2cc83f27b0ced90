/*
 * Turns a chosen column into a name or number to keep, then finds it again in the next file, with
 * a guess as fallback.
 */
#include "list/remembered_columns.h"

#include <algorithm>

namespace list {

TRememberedColumn ColumnToRemember(std::size_t number, const TSpreadsheetReading& reading) {
  const bool named = reading.Header && number >= 1 && number <= reading.HeaderNames.size() &&
                     !reading.HeaderNames[number - 1].empty();
  return {named ? reading.HeaderNames[number - 1] : std::u16string(), number};
}

std::size_t StartColumn(const std::optional<TRememberedColumn>& remembered,
                        const std::vector<std::u16string>& headerNames, std::size_t fields,
                        std::size_t guess, std::size_t columnByOrder) {
  if (remembered && !remembered->Header.empty()) {
    // The first of equal names wins; a name not found falls through to guess, not to the
    // remembered Number.
    const auto found = std::find(headerNames.begin(), headerNames.end(), remembered->Header);
    if (found != headerNames.end())
      return static_cast<std::size_t>(found - headerNames.begin()) + 1;
  } else if (remembered && headerNames.empty() && remembered->Number >= 1 &&
             remembered->Number <= fields) {
    return remembered->Number;
  }
  // With fields 1 and columnByOrder 2, a guess of 2 stands and a guess of 3 gives 2.
  return guess >= 1 && guess <= std::max<std::size_t>(fields, columnByOrder) ? guess
                                                                             : columnByOrder;
}

}  // namespace list
