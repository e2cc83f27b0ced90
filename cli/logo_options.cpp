/*
 * Turns --logo and --logo-size into the logo that goes into a command's symbols. AddLogoOptions
 * puts both options into the command's table, and applying them fills a TLogoArguments. TakeLogo
 * reads that once the parse is over, loads the file and settles the symbol's level; called before
 * the parse, it would find no logo.
 */
#include "cli/logo_options.h"

#include <charconv>
#include <cmath>

#include "cli/usage_error.h"

namespace cli {
namespace {

double TakeShare(const std::string& value) {
  double share = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), share);
  // IsDecimal turns away forms that from_chars alone would take, such as 1e-1 or inf, and the
  // check of end wants the whole value read. The message spells the range out as text, so a change
  // of the limits has to be made there too.
  if (!IsDecimal(value, true) || error != std::errc() || end != value.data() + value.size() ||
      !std::isfinite(share) || share < logo::kMinLogoShare || share > logo::kMaxLogoShare) {
    throw TUsageError("--logo-size takes the share of the symbol's width from 0.01 to 0.5, not '" +
                      value + "'");
  }
  return share;
}

}  // namespace

void AddLogoOptions(std::vector<TOption>& table, TLogoArguments& given) {
  for (TOption& option : table) {
    if (option.Name != "--level") continue;
    // The option's former Apply is kept in the capture and runs first, so a level it refuses
    // throws before LevelGiven is set. --level must already be in the table here, or the flag
    // stays false.
    option.Apply = [&given, apply = option.Apply](const std::string& value) {
      apply(value);
      given.LevelGiven = true;
    };
  }
  table.push_back(ValueOption("--logo", "", given.File));
  table.push_back({"--logo-size", "", true,
                   [&given](const std::string& value) { given.Share = TakeShare(value); }});
}

std::optional<logo::TLogoChoice> TakeLogo(const TLogoArguments& given, qr::TSymbolOptions& symbol) {
  if (!given.File) {
    if (given.Share) throw TUsageError("--logo-size needs --logo FILE");
    return std::nullopt;
  }
  if (given.File->empty()) throw TUsageError("--logo takes the logo's file");
  logo::TLogoChoice choice;
  try {
    choice.Image = std::make_shared<const logo::TLogoImage>(logo::LoadLogo(*given.File));
  } catch (const logo::TLogoError& error) {
    throw TUsageError(error.what());
  }
  choice.Share = given.Share;
  // Reached only after the logo has loaded, so a file that fails leaves symbol as it was.
  if (!given.LevelGiven) symbol.Level = logo::kDefaultLogoLevel;
  return choice;
}

std::string LogoOptionsHelp() {
  return "  --logo FILE           a logo (PNG, JPEG or SVG) in the centre of every code, in a "
         "clear\n"
         "                        area of whole modules that no finder, timing, alignment, format\n"
         "                        or version module is in; the level becomes H unless --level is\n"
         "                        given; each code is read back before it is written, and one\n"
         "                        that does not read back is refused\n"
         "  --logo-size SHARE     the logo's longer side as a share of the symbol's width, 0.01 "
         "to\n"
         "                        0.5 (default: the largest that fits, up to 0.25); the covered\n"
         "                        codewords of every error correction block may be at most half\n"
         "                        of the errors it corrects, and a larger logo is refused, naming\n"
         "                        the largest that fits\n";
}

}  // namespace cli
