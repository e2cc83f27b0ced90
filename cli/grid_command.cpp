#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/level_option.h"
#include "cli/option_parser.h"
#include "cli/printing.h"
#include "cli/text_input.h"
#include "cli/usage_error.h"
#include "qr/byte_mode_capacity.h"
#include "qr/qr_code_symbol.h"

namespace cli {
namespace {

constexpr int kMaxQuietZone = 100;
constexpr int kDefaultQuietZone = 2;

struct EncodingName {
  std::string_view name;
  qr::TQRCodeEncoding encoding;
};

constexpr EncodingName kEncodingNames[] = {
    {"auto", qr::qrAuto},
    {"numeric", qr::qrNumeric},
    {"alphanumeric", qr::qrAlphanumeric},
    {"iso-8859-1", qr::qrISO88591},
    {"utf8-with-bom", qr::qrUTF8NoBOM},
    {"utf8", qr::qrUTF8BOM},
};

constexpr std::string_view kHelp =
    "Usage: selvarqr grid [--encoding ENCODING] [--quiet-zone N] [--level L|M|Q|H]\n"
    "                     (TEXT | --file PATH)\n"
    "Prints the QR Code symbol of TEXT as lines of '1' (dark) and '0' (light), quiet zone\n"
    "included, top row first.\n\n"
    "  --encoding ENCODING  auto, numeric, alphanumeric, iso-8859-1, utf8-with-bom or utf8\n"
    "                       (default utf8: plain UTF-8, as the window encodes; utf8-with-bom\n"
    "                       writes EF BB BF first; auto picks the mode from the text)\n"
    "  --quiet-zone N       light modules on each side, 0 to 100 (default 2)\n"
    "  --level LEVEL        error correction L (default, as the window), M, Q or H\n"
    "  --file PATH          read the text from PATH as UTF-8 (line breaks kept; a leading\n"
    "                       byte-order mark is not text; a file of more than 7096 bytes fits\n"
    "                       no symbol and is not read further)\n"
    "  TEXT                 the text, in UTF-8; put '--' before a TEXT that starts with '-'\n\n"
    "Exit status: 0 printed, 2 bad usage or input, 3 the text fits no symbol.\n";

struct GridOptions {
  qr::TQRCodeEncoding encoding = qr::qrUTF8BOM;
  int quietZone = kDefaultQuietZone;
  qr::TQRCodeLevel level = qr::qrLevelL;
  std::optional<std::string> file;
};

qr::TQRCodeEncoding ParseEncoding(const std::string& value) {
  for (const EncodingName& entry : kEncodingNames) {
    if (entry.name == value) return entry.encoding;
  }
  throw UsageError("unknown encoding '" + value + "'");
}

int ParseQuietZone(const std::string& value) {
  const std::optional<int> number = WholeNumber(value, 0, kMaxQuietZone);
  if (!number) {
    throw UsageError("the quiet zone must be a whole number from 0 to 100, not '" + value + "'");
  }
  return *number;
}

void PrintNoSymbol(qr::TQRCodeLevel level) {
  std::fprintf(stderr,
               "selvarqr grid: the text fits no QR Code symbol at level %c (at most %d bytes%s)\n",
               LevelLetter(level), qr::MaxByteModeCapacity(level),
               level == qr::qrLevelL ? ", 4296 alphanumeric characters or 7089 digits" : "");
}

}  // namespace

int RunGridCommand(const Arguments& args) {
  GridOptions options;
  const TOption table[] = {
      {"--encoding", "", true,
       [&](const std::string& value) { options.encoding = ParseEncoding(value); }},
      {"--quiet-zone", "", true,
       [&](const std::string& value) { options.quietZone = ParseQuietZone(value); }},
      {"--level", "", true, [&](const std::string& value) { options.level = ParseLevel(value); }},
      {"--file", "", true, [&](const std::string& value) { options.file = value; }},
  };
  std::u16string text;
  try {
    const TParsedArguments parsed = ParseArguments(args, table);
    if (parsed.help) {
      std::fputs(kHelp.data(), stdout);
      return kExitSuccess;
    }
    if (parsed.operands.size() > 1) throw UsageError("more than one TEXT given");
    if (parsed.operands.empty() == !options.file) {
      throw UsageError("give either TEXT or --file PATH");
    }
    text = options.file ? TextFromFile(*options.file) : TextFromArgument(parsed.operands.front());
  } catch (const UsageError& error) {
    PrintError("grid", std::string(error.what()) + " (see 'selvarqr grid --help')");
    return kExitBadUsage;
  } catch (const TTextTooLong&) {
    PrintNoSymbol(options.level);
    return kExitNoSymbol;
  }

  const qr::TQRCodeSymbol symbol(text, options.encoding, options.quietZone, options.level);
  const int side = symbol.Rows();
  if (side <= 2 * symbol.QuietZone()) {
    PrintNoSymbol(options.level);
    return kExitNoSymbol;
  }

  std::string line(static_cast<std::size_t>(side) + 1, '0');
  line.back() = '\n';
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) line[c] = symbol.IsBlack(r, c) ? '1' : '0';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return kExitSuccess;
}

}  // namespace cli
