#pragma once
// --logo and --logo-size, shared by image, batch and sheet.

#include <optional>
#include <string>
#include <vector>

#include "cli/option_parser.h"
#include "logo/logo_code.h"
#include "qr/qr_code_symbol.h"

namespace cli {

struct TLogoArguments {
  std::optional<std::string> File;
  std::optional<double> Share;
  bool LevelGiven = false;  // --level was given: a logo then keeps it
};

// The options --logo FILE and --logo-size SHARE for a command's table, storing into given (which
// must outlive them); --level in table is watched so that a logo knows whether one was chosen.
// --logo-size takes a share from 0.01 to 0.5 and throws TUsageError for anything else.
void AddLogoOptions(std::vector<TOption>& table, TLogoArguments& given);

// The logo chosen (its file read and decoded), with symbol's level raised to H unless --level
// was given; nothing without --logo. Throws TUsageError for --logo-size without --logo and for a
// logo file that cannot be used.
std::optional<logo::TLogoChoice> TakeLogo(const TLogoArguments& given, qr::TSymbolOptions& symbol);

// The lines of --help that describe these options.
std::string LogoOptionsHelp();

}  // namespace cli
