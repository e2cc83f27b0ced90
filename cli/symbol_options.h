#pragma once
// The symbol options that every command takes alike: --level, --boost-level and --eci.

#include <string>
#include <vector>

#include "cli/option_parser.h"
#include "qr/qr_code_symbol.h"

namespace cli {

// The options --level L|M|Q|H, --boost-level and --eci for a command's table, storing into
// options (which must outlive them). --level throws TUsageError for any other value.
std::vector<TOption> SymbolOptionTable(qr::TSymbolOptions& options);

// The lines of --help that describe them, their defaults included.
std::string SymbolOptionsHelp();

// What a text too long for any symbol with options is told: its bytes against the largest
// capacity at the level (less the ECI designator when the text gets it).
std::string NoSymbolReason(const std::u16string& text, const qr::TSymbolOptions& options);

}  // namespace cli
