/*
 * Words the message for one code and the warning for many whose text some readers show otherwise.
 */
#include "cli/shown_otherwise.h"

#include "cli/printing.h"

namespace cli {

std::string ShownOtherwiseClause(const std::string& shown) {
  return "read back, but some readers show «" + shown + "»";
}

std::string ShownOtherwiseWarning(const std::vector<TShownRow>& rows) {
  std::string named;
  // Both limits hold: 3 rows are all named, while 12 rows give ten named and then " and 2 more".
  for (std::size_t i = 0; i < rows.size() && i < kShownRowsNamed; ++i) {
    named +=
        (i == 0 ? "row " : ", row ") + std::to_string(rows[i].Row) + " «" + rows[i].Shown + "»";
  }
  if (rows.size() > kShownRowsNamed) {
    named += " and " + std::to_string(rows.size() - kShownRowsNamed) + " more";
  }
  return "warning: " + Plural(rows.size(), "code", "codes") +
         " read back, but some readers show another text: " + named + "; " + kEciHint;
}

}  // namespace cli
