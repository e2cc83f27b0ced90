#pragma once
// Codes that read back exactly, but whose text readers that guess the character set (zbar without
// its binary mode, many phone readers) show otherwise: a text not all ASCII without the UTF-8 ECI
// mark. Told as a warning, with the option that prevents it; the run still succeeds.

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

// The rows named in a warning: the first ten, then how many more.
inline constexpr std::size_t kShownRowsNamed = 10;

struct TShownRow {
  std::size_t Row = 0;  // from 1
  std::string Shown;    // what those readers show (UTF-8)
};

// "read back, but some readers show «ver瓊o»", for one code.
std::string ShownOtherwiseClause(const std::string& shown);

// "warning: 2 codes read back, but some readers show another text: row 3 «caf矇», row 7 «…»;
// --eci marks ...", naming the first kShownRowsNamed of rows (in row order) and how many more.
std::string ShownOtherwiseWarning(const std::vector<TShownRow>& rows);

// The hint that ends both: what --eci does for those readers.
inline constexpr char kEciHint[] =
    "--eci marks the text as UTF-8 (ECI), so that those readers show it as it is";

}  // namespace cli
