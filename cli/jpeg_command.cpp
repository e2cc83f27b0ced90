#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "batch/too_long_reason.h"
#include "cli/commands.h"
#include "cli/level_option.h"
#include "cli/option_parser.h"
#include "cli/printing.h"
#include "cli/text_input.h"
#include "cli/usage_error.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_file.h"
#include "picture/preview_raster.h"
#include "qr/byte_mode_capacity.h"
#include "text/utf8.h"

namespace cli {
namespace {

std::string Help() {
  return "Usage: selvarqr jpeg (TEXT | --file PATH) -o OUT.jpg\n"
         "                     [--level L|M|Q|H]\n"
         "Writes the JPEG picture that \"Gravar\" saves when the text box holds TEXT: the QR Code\n"
         "symbol (plain UTF-8 in byte mode, level L, quiet zone of 2 modules) enlarged from the\n"
         "top-left corner of a white square, quality 100. The square is 402 pixels a side, or "
         "600,\n"
         "800 or 1000 for texts of more than 800, 1000 or 1500 UTF-16 code units.\n\n"
         "  -o, --output OUT.jpg  the file to write; an existing file is replaced\n"
         "  --level LEVEL         error correction L (default, as the window), M, Q or H\n"
         "  --file PATH           read the text from PATH as UTF-8 (line breaks kept as they are;\n"
         "                        a leading byte-order mark is not text; a file of more than " +
         std::to_string(kLongestTextFile) +
         "\n"
         "                        bytes fits no symbol and is not read further, nor written);\n"
         "                        '-' reads standard input\n"
         "  TEXT                  the text, in UTF-8; put '--' before a TEXT that starts with "
         "'-'\n\n"
         "Exit status: 0 written, 1 the file could not be created or written, 2 bad usage or "
         "input,\n"
         "3 the text fits no symbol (no file is written, and an existing OUT.jpg stays as it "
         "was).\n";
}

struct TJpegOptions {
  std::optional<std::string> File, Output;
  qr::TQRCodeLevel Level = qr::qrLevelL;
};

}  // namespace

int RunJpegCommand(const TArguments& args) {
  TJpegOptions options;
  const TOption table[] = {
      ValueOption("--output", "-o", options.Output),
      FileOption(options.File),
      {"--level", "", true, [&](const std::string& value) { options.Level = ParseLevel(value); }},
  };
  std::u16string text;
  try {
    const TParsedArguments parsed = ParseArguments(args, table);
    if (parsed.Help) {
      std::fputs(Help().c_str(), stdout);
      return kExitSuccess;
    }
    CheckTextOperand(parsed.Operands, options.File);
    if (!options.Output || options.Output->empty()) {
      throw TUsageError("give the picture's file with -o OUT.jpg");
    }
    text = ReadTextOperand(parsed.Operands, options.File);
  } catch (const TUsageError& error) {
    PrintError("jpeg", std::string(error.what()) + " (see 'selvarqr jpeg --help')");
    return kExitBadUsage;
  } catch (const TTextTooLong& error) {
    PrintError("jpeg", std::string(error.what()) + "; no picture written");
    return kExitNoSymbol;
  }

  return WriteGravarJpeg("jpeg", text, *options.Output, options.Level);
}

int WriteGravarJpeg(std::string_view command, const std::u16string& text, const std::string& output,
                    qr::TQRCodeLevel level) {
  // A white picture would be a code that reads as nothing.
  const picture::TRaster preview = picture::PreviewRaster(text, level);
  if (picture::PreviewVersion(preview) == 0) {
    const std::string status =
        level == qr::qrLevelL
            ? batch::TooLongReason(text::Utf8Length(text), qr::MaxByteModeCapacity(level))
            : "the text fits no QR Code symbol at level " + std::string(1, LevelLetter(level)) +
                  " (at most " + std::to_string(qr::MaxByteModeCapacity(level)) + " bytes)";
    PrintError(command, status + "; no picture written");
    return kExitNoSymbol;
  }
  const auto textLength = static_cast<int>(text.size());
  try {
    picture::WriteJpegFile(output, picture::ExportPicture(preview, textLength),
                           picture::kExportJpegQuality);
  } catch (const picture::TExportError& error) {
    PrintError(command, error.what());
    return kExitSomeFailed;
  }
  return kExitSuccess;
}

}  // namespace cli
