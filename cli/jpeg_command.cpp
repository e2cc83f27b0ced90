/*
 * Writes the fixed-size JPEG that the "Gravar" button saves. RunJpegCommand parses the arguments
 * and reads the text, then hands over to WriteGravarJpeg, which the image command calls as well
 * for its plain JPEGs. That function rasters the symbol, refuses a text that fits none, enlarges
 * and captions the picture, writes it and, when asked, reads it back.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "captioned/captioned_picture.h"
#include "cli/commands.h"
#include "cli/option_parser.h"
#include "cli/printing.h"
#include "cli/read_back_check.h"
#include "cli/symbol_options.h"
#include "cli/text_input.h"
#include "cli/usage_error.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_file.h"
#include "picture/preview_raster.h"
#include "text/utf8.h"

namespace cli {
namespace {

std::string Help() {
  return "Usage: selvarqr jpeg (TEXT | --file PATH) -o OUT.jpg\n"
         "                     [--level L|M|Q|H] [--boost-level] [--eci] [--verify]\n"
         "Writes the JPEG picture that \"Gravar\" saves when the text box holds TEXT: the QR Code\n"
         "symbol (plain UTF-8 in byte mode, level L unless told, quiet zone of 2 modules) "
         "enlarged\nfrom the "
         "top-left corner of a white square, quality 100. The square is 402 pixels a side, or "
         "600,\n"
         "800 or 1000 for texts of more than 800, 1000 or 1500 UTF-16 code units.\n\n"
         "  -o, --output OUT.jpg  the file to write; an existing file is replaced\n" +
         SymbolOptionsHelp() +
         "  --file PATH           read the text from PATH as UTF-8 (line breaks kept as they are;\n"
         "                        a leading byte-order mark is not text; a file of more than " +
         std::to_string(kLongestTextFile) +
         "\n"
         "                        bytes fits no symbol and is not read further, nor written);\n"
         "                        '-' reads standard input\n"
         "  TEXT                  the text, in UTF-8; put '--' before a TEXT that starts with "
         "'-'\n" +
         std::string(kVerifyHelp) +
         "\n"
         "Exit status: 0 written, 1 the file could not be created or written (or, with --verify,\n"
         "read back), 2 bad usage or input,\n"
         "3 the text fits no symbol (no file is written, and an existing OUT.jpg stays as it "
         "was).\n";
}

// Output stays optional so that a missing -o can be told after parsing; RunJpegCommand has checked
// it before it is dereferenced.
struct TJpegOptions {
  std::optional<std::string> File, Output;
  qr::TSymbolOptions Symbol;
  bool Verify = false;
};

}  // namespace

int RunJpegCommand(const TArguments& args) {
  TJpegOptions options;
  std::vector<TOption> table = SymbolOptionTable(options.Symbol);
  table.push_back(ValueOption("--output", "-o", options.Output));
  table.push_back(FileOption(options.File));
  // A switch without a value: the third field is false, and the handler ignores the string it
  // gets.
  table.push_back({"--verify", "", false, [&](const std::string&) { options.Verify = true; }});
  std::u16string text;
  try {
    const TParsedArguments parsed = ParseArguments(args, table);
    if (parsed.Help) {
      std::fputs(Help().c_str(), stdout);
      return kExitSuccess;
    }
    CheckTextOperand(parsed.Operands, options.File);
    // Tested before the text is read, so that a forgotten -o is told at once and not after
    // standard input has been read to its end.
    if (!options.Output || options.Output->empty()) {
      throw TUsageError("give the picture's file with -o OUT.jpg");
    }
    text = ReadTextOperand(parsed.Operands, options.File);
  } catch (const TUsageError& error) {
    PrintError("jpeg", std::string(error.what()) + " (see 'selvarqr jpeg --help')");
    return kExitBadUsage;
  } catch (const TTextTooLong& error) {
    // The file was too long to be read further, so no encoding is tried and an existing picture
    // stays.
    PrintError("jpeg", std::string(error.what()) + "; no picture written");
    return kExitNoSymbol;
  }

  return WriteGravarJpeg("jpeg", text, *options.Output, options.Symbol, options.Verify);
}

// command is the name of the calling command, put in the messages so that the user sees the one
// that was typed. An empty caption asks for none.
int WriteGravarJpeg(std::string_view command, const std::u16string& text, const std::string& output,
                    const qr::TSymbolOptions& options, bool verify, std::string_view caption) {
  // A white picture would be a code that reads as nothing.
  const picture::TRaster preview = picture::PreviewRaster(text, options);
  // Version 0 stands for no symbol, as real versions start at 1. Leaving here keeps an existing
  // output file as it was.
  if (picture::PreviewVersion(preview) == 0) {
    PrintError(command, NoSymbolReason(text, options) + "; no picture written");
    return kExitNoSymbol;
  }
  // The length counts UTF-16 code units, so a character outside the basic plane counts as two. It
  // decides the side of the square: by the sizes that Help lists, 800 units give 402 pixels and
  // 801 give 600.
  const auto textLength = static_cast<int>(text.size());
  try {
    const captioned::TCaptionedRaster picture =
        captioned::CaptionedExportPicture(preview, textLength, caption);
    picture::WriteJpegFile(output, picture.Picture, picture::kExportJpegQuality);
    // A character missing from the fonts is a warning only: the file is already written and the
    // run goes on.
    WarnMissingCharacters(command, picture.Missing);
  } catch (const picture::TExportError& error) {
    PrintError(command, error.what());
    return kExitSomeFailed;
  }
  if (!verify) return kExitSuccess;
  // The comparison uses the width of preview, which is in modules, and not that of the enlarged
  // picture.
  return CheckReadBack(command, output, picture::TPictureFormat::kJpeg,
                       {text::EncodeUtf8(text), preview.Width});
}

}  // namespace cli
