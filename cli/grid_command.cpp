#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/argument_cursor.h"
#include "cli/commands.h"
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
    "Usage: selvarqr grid [--encoding ENCODING] [--quiet-zone N] (TEXT | --file PATH)\n"
    "Prints the QR Code symbol (level L) of TEXT as lines of '1' (dark) and '0' (light),\n"
    "quiet zone included, top row first.\n\n"
    "  --encoding ENCODING  auto, numeric, alphanumeric, iso-8859-1, utf8-with-bom or utf8\n"
    "                       (default utf8: plain UTF-8, as the window encodes; utf8-with-bom\n"
    "                       writes EF BB BF first; auto picks the mode from the text)\n"
    "  --quiet-zone N       light modules on each side, 0 to 100 (default 2)\n"
    "  --file PATH          read the text from PATH as UTF-8 (line breaks kept; a leading\n"
    "                       byte-order mark is not text)\n"
    "  TEXT                 the text, in UTF-8\n\n"
    "Exit status: 0 printed, 2 bad usage or input, 3 the text fits no symbol.\n";

struct GridOptions {
  qr::TQRCodeEncoding encoding = qr::qrUTF8BOM;
  int quietZone = kDefaultQuietZone;
  std::u16string text;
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

GridOptions ParseGridOptions(const Arguments& args) {
  GridOptions options;
  std::optional<std::string> text, file;
  for (TArgumentCursor cursor(args); !cursor.Done();) {
    const std::string& arg = cursor.Next();
    if (arg == "--encoding") {
      options.encoding = ParseEncoding(cursor.ValueOf(arg));
    } else if (arg == "--quiet-zone") {
      options.quietZone = ParseQuietZone(cursor.ValueOf(arg));
    } else if (arg == "--file") {
      if (file) throw UsageError("--file given twice");
      file = cursor.ValueOf(arg);
    } else if (arg == "--") {
      if (cursor.Remaining() != 1) throw UsageError("'--' must be followed by exactly one TEXT");
      text = cursor.Next();
    } else if (arg.starts_with("--")) {
      throw UsageError("unknown option '" + arg + "'");
    } else {
      if (text) throw UsageError("more than one TEXT given");
      text = arg;
    }
  }
  if (text.has_value() == file.has_value()) {
    throw UsageError("give either TEXT or --file PATH");
  }
  options.text = text ? TextFromArgument(*text) : TextFromFile(*file);
  return options;
}

}  // namespace

int RunGridCommand(const Arguments& args) {
  if (AsksForHelp(args)) {
    std::fputs(kHelp.data(), stdout);
    return kExitSuccess;
  }
  GridOptions options;
  try {
    options = ParseGridOptions(args);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "selvarqr grid: %s (see 'selvarqr grid --help')\n", error.what());
    return kExitBadUsage;
  }

  qr::TQRCodeSymbol symbol;
  symbol.SetEncoding(options.encoding);
  symbol.SetQuietZone(options.quietZone);
  symbol.SetData(options.text);
  const int side = symbol.Rows();
  if (side <= 2 * symbol.QuietZone()) {
    std::fprintf(stderr,
                 "selvarqr grid: the text fits no QR Code symbol at level L (at most %d bytes, "
                 "4296 alphanumeric characters or 7089 digits)\n",
                 qr::MaxByteModeCapacity());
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
