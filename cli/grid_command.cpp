/*
 * Prints the QR Code symbol of a text on standard output as rows of '1' and '0'. RunGridCommand
 * joins the shared symbol options with its own in one table, whose handlers write into a
 * TGridOptions as the arguments are parsed. The operand is then checked and read, and the text is
 * encoded together with its quiet zone. A text that fits no symbol ends with a message on standard
 * error and its own exit status, whether that shows while reading the file or after encoding.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/level_option.h"
#include "cli/option_parser.h"
#include "cli/printing.h"
#include "cli/symbol_options.h"
#include "cli/text_input.h"
#include "cli/usage_error.h"
#include "qr/byte_mode_capacity.h"
#include "qr/qr_code_symbol.h"

namespace cli {
namespace {

constexpr int kMaxQuietZone = 100;
constexpr int kDefaultQuietZone = 2;

struct TEncodingName {
  std::string_view Name;
  qr::TQRCodeEncoding Encoding;
};

// The names a user may give, matched exactly and in lower case. The two UTF-8 entries pair by what
// Help says of their output and not by how the enumerators are named, so go by this table when
// adding or changing one.
constexpr TEncodingName kEncodingNames[] = {
    {"auto", qr::qrAuto},
    {"numeric", qr::qrNumeric},
    {"alphanumeric", qr::qrAlphanumeric},
    {"iso-8859-1", qr::qrISO88591},
    {"utf8-with-bom", qr::qrUTF8NoBOM},
    {"utf8", qr::qrUTF8BOM},
};

std::string Help() {
  return "Usage: selvarqr grid [--encoding ENCODING] [--quiet-zone N] [--level L|M|Q|H]\n"
         "                     [--boost-level] [--eci] (TEXT | --file PATH)\n"
         "Prints the QR Code symbol of TEXT as lines of '1' (dark) and '0' (light), quiet zone\n"
         "included, top row first.\n\n"
         "  --encoding ENCODING  auto, numeric, alphanumeric, iso-8859-1, utf8-with-bom or utf8\n"
         "                       (default utf8: plain UTF-8, as the window encodes; utf8-with-bom\n"
         "                       writes EF BB BF first; auto picks the mode from the text)\n"
         "  --quiet-zone N       light modules on each side, 0 to " +
         std::to_string(kMaxQuietZone) + " (default " + std::to_string(kDefaultQuietZone) + ")\n" +
         SymbolOptionsHelp() +
         "  --file PATH          read the text from PATH as UTF-8 (line breaks kept; a leading\n"
         "                       byte-order mark is not text; a file of more than " +
         std::to_string(kLongestTextFile) +
         " bytes fits\n"
         "                       no symbol and is not read further); '-' reads standard input\n"
         "  TEXT                 the text, in UTF-8; put '--' before a TEXT that starts with "
         "'-'\n\n"
         "Exit status: 0 printed, 2 bad usage or input, 3 the text fits no symbol.\n";
}

struct TGridOptions {
  qr::TQRCodeEncoding Encoding = qr::qrUTF8BOM;
  int QuietZone = kDefaultQuietZone;
  qr::TSymbolOptions Symbol;
  std::optional<std::string> File;
};

qr::TQRCodeEncoding ParseEncoding(const std::string& value) {
  for (const TEncodingName& entry : kEncodingNames) {
    if (entry.Name == value) return entry.Encoding;
  }
  throw TUsageError("unknown encoding '" + value + "'");
}

// Zero is allowed and leaves the symbol without a margin. "100" is taken, while "101" is refused
// with a message that gives the range.
int ParseQuietZone(const std::string& value) {
  const std::optional<int> number = WholeNumber(value, 0, kMaxQuietZone);
  if (!number) {
    throw TUsageError("the quiet zone must be a whole number from 0 to " +
                      std::to_string(kMaxQuietZone) + ", not '" + value + "'");
  }
  return *number;
}

// The limit told is that of the level asked for. The denser alphanumeric and digit limits are
// added at level L alone, because the figures in atLevelL hold for that level; at the other levels
// the last %s prints nothing.
void PrintNoSymbol(qr::TQRCodeLevel level) {
  const std::string atLevelL =
      ", 4296 alphanumeric characters or " + std::to_string(kMostCharactersOfASymbol) + " digits";
  std::fprintf(stderr,
               "selvarqr grid: the text fits no QR Code symbol at level %c (at most %d bytes%s)\n",
               LevelLetter(level), qr::MaxByteModeCapacity(level),
               level == qr::qrLevelL ? atLevelL.c_str() : "");
}

}  // namespace

int RunGridCommand(const TArguments& args) {
  TGridOptions options;
  // The handlers keep references to options, so options has to outlive the table and the parsing.
  std::vector<TOption> table = SymbolOptionTable(options.Symbol);
  table.push_back({"--encoding", "", true,
                   [&](const std::string& value) { options.Encoding = ParseEncoding(value); }});
  table.push_back({"--quiet-zone", "", true,
                   [&](const std::string& value) { options.QuietZone = ParseQuietZone(value); }});
  table.push_back(FileOption(options.File));
  std::u16string text;
  try {
    const TParsedArguments parsed = ParseArguments(args, table);
    if (parsed.Help) {
      std::fputs(Help().c_str(), stdout);
      return kExitSuccess;
    }
    // Comes after the help test, so that --help works without a text, and before anything is read.
    CheckTextOperand(parsed.Operands, options.File);
    text = ReadTextOperand(parsed.Operands, options.File);
  } catch (const TUsageError& error) {
    PrintError("grid", std::string(error.what()) + " (see 'selvarqr grid --help')");
    // Errors thrown by the option handlers arrive here too, since they run inside ParseArguments.
    return kExitBadUsage;
  } catch (const TTextTooLong&) {
    PrintNoSymbol(options.Symbol.Level);
    return kExitNoSymbol;
  }

  const qr::TQRCodeSymbol symbol(text, options.Encoding, options.QuietZone, options.Symbol);
  const int side = symbol.Rows();
  // Rows() counts the quiet zone on both sides, so a side no longer than the two margins has no
  // modules between them. With a quiet zone of 2, the smallest symbol gives 21 + 4 = 25, while 4
  // or less means that the text did not fit.
  if (side <= 2 * symbol.QuietZone()) {
    PrintNoSymbol(options.Symbol.Level);
    return kExitNoSymbol;
  }

  // One buffer serves every row: side characters and a line feed that the inner loop never
  // overwrites. A side of 25 gives 25 lines of 26 bytes.
  std::string line(static_cast<std::size_t>(side) + 1, '0');
  line.back() = '\n';
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) line[c] = symbol.IsBlack(r, c) ? '1' : '0';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return kExitSuccess;
}

}  // namespace cli
