/*
 * Ties the shared symbol options to a TSymbolOptions and explains, from those same options, why a
 * text fits no symbol. The setters hold a reference to the options, so parsing writes straight
 * into the object that NoSymbolReason is later given.
 */
#include "cli/symbol_options.h"

#include "batch/too_long_reason.h"
#include "cli/level_option.h"
#include "picture/preview_raster.h"
#include "qr/byte_mode_capacity.h"
#include "text/utf8.h"

namespace cli {

std::vector<TOption> SymbolOptionTable(qr::TSymbolOptions& options) {
  return {
      {"--level", "", true,
       [&options](const std::string& value) { options.Level = ParseLevel(value); }},
      {"--boost-level", "", false, [&options](const std::string&) { options.BoostLevel = true; }},
      {"--eci", "", false, [&options](const std::string&) { options.Utf8Eci = true; }},
  };
}

std::string SymbolOptionsHelp() {
  return "  --level LEVEL         error correction L (default, as the window), M, Q or H\n"
         "  --boost-level         raise the level as far as the same symbol size still holds "
         "the\n"
         "                        text (more of it repairs damage, for nothing)\n"
         "  --eci                 mark UTF-8 text with ECI 26, so that readers show accented\n"
         "                        letters right (never for ASCII-only text; 12 bits more)\n";
}

std::string NoSymbolReason(const std::u16string& text, const qr::TSymbolOptions& options) {
  const int capacity = qr::MaxByteModeCapacity(options.Level, picture::WritesEci(text, options));
  const std::size_t bytes = text::Utf8Length(text);
  // The general wording serves only when nothing chosen lowers the limit: level L and no room lost
  // to the ECI. Otherwise the message names the level.
  if (options.Level == qr::qrLevelL && capacity == qr::MaxByteModeCapacity()) {
    return batch::TooLongReason(bytes, capacity);
  }
  return "the text fits no QR Code symbol at level " + std::string(1, LevelLetter(options.Level)) +
         (capacity != qr::MaxByteModeCapacity(options.Level) ? " with the ECI" : "") +
         " (at most " + std::to_string(capacity) + " bytes)";
}

}  // namespace cli
