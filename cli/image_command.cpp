/*
 * Writes the symbol of a text as a PNG, SVG, PDF or JPEG file, with an optional logo and caption.
 * ParseImageOptions settles the options, format and logo before it reads the text. A JPEG with no
 * size option and no logo then goes to WriteGravarJpeg; any other picture is built from a raster
 * of modules whose width also tells whether the text fitted. The file is written last, so bad
 * usage and texts too long are reported before an existing file is touched. With --verify, the
 * written file is read back and compared with the text and the width.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "captioned/captioned_picture.h"
#include "cli/commands.h"
#include "cli/logo_options.h"
#include "cli/option_parser.h"
#include "cli/picture_options.h"
#include "cli/printing.h"
#include "cli/read_back_check.h"
#include "cli/symbol_options.h"
#include "cli/text_input.h"
#include "cli/usage_error.h"
#include "logo/logo_code.h"
#include "picture/export_error.h"
#include "picture/preview_raster.h"
#include "picture/symbol_picture.h"
#include "text/utf8.h"

namespace cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: selvarqr image (TEXT | --file PATH) -o OUT.{png,svg,pdf,jpg} [--format FORMAT]\n"
    "                      [--module-pixels N | --size PIXELS] [--module-mm X] [--quiet-zone N]\n"
    "                      [--level L|M|Q|H] [--boost-level] [--eci]\n"
    "                      [--dark #RRGGBB] [--light #RRGGBB] [--dpi N] [--verify]\n"
    "                      [--logo FILE [--logo-size SHARE]] [--caption TEXT]\n"
    "Writes the QR Code symbol of TEXT (plain UTF-8 in byte mode, level L unless told) as a\n"
    "picture in the format that OUT's suffix tells (.png, .svg, .pdf, .jpg or .jpeg), or\n"
    "--format where it tells none. PNG is 1-bit grey (or two colours) with every module the\n"
    "same whole number of pixels; SVG and PDF draw the dark modules as one path on a light\n"
    "square of a printed size. A JPEG, always black on white, with none of the size options\n"
    "is the picture \"Gravar\" saves, byte for byte, as 'selvarqr jpeg' writes it; with any of\n"
    "them (or with a logo) it has whole-pixel modules.\n\n"
    "  -o, --output OUT      the file to write; an existing file is replaced\n"
    "  --file PATH           read the text from PATH as UTF-8 (line breaks kept as they are;\n"
    "                        a leading byte-order mark is not text); '-' reads standard input\n"
    "  TEXT                  the text, in UTF-8\n"
    "  --caption TEXT        TEXT (UTF-8) under the code, in every format: drawn with\n"
    "                        fontconfig's fonts for every script, centred under the quiet zone,\n"
    "                        wrapped into at most two lines (shrunk, then cut with \"…\"), the\n"
    "                        picture made taller for it; a character no installed font has is\n"
    "                        named in a warning\n";

constexpr std::string_view kExitHelp =
    "\nExit status: 0 written, 1 the file could not be created or written (or, with --verify or\n"
    "a logo, read back), 2 bad usage or input (a logo too large for the symbol among them),\n"
    "3 the text fits no symbol (nothing is written; an existing OUT stays as it was).\n";

// What the arguments come to once they are checked. Picture keeps the size options as given, since
// RunImageCommand still has to know whether there were any; Logo is empty when no logo was asked
// for.
struct TImageOptions {
  std::u16string Text;
  std::string Output;
  picture::TPictureFormat Format = picture::TPictureFormat::kJpeg;
  TPictureArguments Picture;
  bool Verify = false;
  qr::TSymbolOptions Symbol;
  TLogoArguments LogoArguments;
  std::optional<logo::TLogoChoice> Logo;
  std::string Caption;  // UTF-8; empty: none
};

// The suffix and --format may both be given if they agree. "a.png" with --format svg is refused,
// "a.png" alone is PNG, and a name without a known suffix takes --format or is refused.
picture::TPictureFormat FormatOf(const std::string& output, const TPictureArguments& given) {
  const std::optional<picture::TPictureFormat> bySuffix = picture::FormatOfFileName(output);
  if (bySuffix && given.Format && *bySuffix != *given.Format) {
    throw TUsageError("--format " + std::string(picture::NameOf(*given.Format)) +
                      " does not match the suffix of '" + output + "'");
  }
  if (bySuffix) return *bySuffix;
  if (given.Format) return *given.Format;
  throw TUsageError("cannot tell the format of '" + output +
                    "': end it in .png, .svg, .pdf or .jpg, or give --format");
}

// Nothing (and options untouched) when the arguments ask for help.
std::optional<TImageOptions> ParseImageOptions(const TArguments& args) {
  TImageOptions options;
  std::optional<std::string> file, output;
  // Handlers from several sources share this table and write into options, file and output, all
  // local here. The table is therefore used up before the function returns and must not be kept
  // longer.
  std::vector<TOption> table = PictureOptionTable(options.Picture);
  const std::vector<TOption> symbolTable = SymbolOptionTable(options.Symbol);
  table.insert(table.end(), symbolTable.begin(), symbolTable.end());
  table.push_back(ValueOption("--output", "-o", output));
  table.push_back(FileOption(file));
  table.push_back({"--verify", "", false, [&](const std::string&) { options.Verify = true; }});
  AddLogoOptions(table, options.LogoArguments);
  table.push_back({"--caption", "", true, [&](const std::string& value) {
                     // The caption is decoded just to refuse bytes that are not UTF-8; the bytes
                     // themselves are kept, as the drawing functions take the caption in UTF-8.
                     if (!text::DecodeUtf8(value)) throw TUsageError("--caption takes UTF-8 text");
                     options.Caption = value;
                   }});
  const TParsedArguments parsed = ParseArguments(args, table);
  if (parsed.Help) return std::nullopt;
  CheckTextOperand(parsed.Operands, file);
  // An empty name counts as a missing one.
  if (!output || output->empty()) throw TUsageError("give the picture's file with -o OUT");
  options.Output = *output;
  options.Format = FormatOf(options.Output, options.Picture);
  // Checked before the text is read, so that a bad combination is told whatever the text.
  PictureOptionsFor(options.Format, options.Picture);
  // Needs the symbol options already parsed. It stands before the text is read, so that a logo
  // refused here is told without waiting for standard input.
  options.Logo = TakeLogo(options.LogoArguments, options.Symbol);
  options.Text = ReadTextOperand(parsed.Operands, file);
  return options;
}

}  // namespace

// The first try block covers all that can fail before writing, the second the writing itself.
// Between them stands the test for a text that fits no symbol.
int RunImageCommand(const TArguments& args) {
  constexpr std::string_view kCommand = "image";
  TImageOptions options;
  picture::TPictureOptions pictureOptions;
  picture::TRaster modules;
  try {
    std::optional<TImageOptions> parsed = ParseImageOptions(args);
    // Nothing parsed means that help was asked for, which is a success and prints to standard
    // output.
    if (!parsed) {
      std::fputs(std::string(kUsage)
                     .append(kVerifyHelp)
                     .append(PictureOptionsHelp())
                     .append(SymbolOptionsHelp())
                     .append(LogoOptionsHelp())
                     .append(kExitHelp)
                     .c_str(),
                 stdout);
      return kExitSuccess;
    }
    options = *std::move(parsed);
    // This one combination keeps the fixed-size picture of the jpeg command. A logo or any size
    // option leaves it for the path with whole-pixel modules, while a caption alone does not.
    if (options.Format == picture::TPictureFormat::kJpeg && !options.Picture.AnySize() &&
        !options.Logo) {
      return WriteGravarJpeg(kCommand, options.Text, options.Output, options.Symbol, options.Verify,
                             options.Caption);
    }
    pictureOptions = PictureOptionsFor(options.Format, options.Picture);
    modules = picture::SymbolRaster(options.Text, pictureOptions.QuietZone, options.Symbol);
    // The width includes both margins: with a quiet zone of 4, the smallest symbol is 21 + 8 = 29
    // wide, and 8 or less means no symbol. The size checks are skipped then, so that the user
    // hears that the text does not fit and not a complaint about the size.
    if (modules.Width > 2 * pictureOptions.QuietZone) {
      CheckPictureSize(modules.Width, pictureOptions);
      WarnSmallPrintedModules(kCommand, modules.Width, pictureOptions);
    }
  } catch (const TUsageError& error) {
    PrintError(kCommand, std::string(error.what()) + " (see 'selvarqr image --help')");
    return kExitBadUsage;
  } catch (const TTextTooLong& error) {
    PrintError(kCommand, std::string(error.what()) + "; nothing written");
    return kExitNoSymbol;
  }

  if (modules.Width <= 2 * pictureOptions.QuietZone) {
    PrintError(kCommand, NoSymbolReason(options.Text, options.Symbol) + "; nothing written");
    return kExitNoSymbol;
  }
  try {
    // Filled by the two paths that can draw a caption and left empty by the plain one.
    std::u32string missing;
    if (options.Logo) {
      // The logo path encodes again from the text and the symbol options instead of using modules,
      // which then serves for the fit test above and the width given to CheckReadBack. The whole
      // picture is in memory before the file is written, so a TLogoError from here leaves an
      // existing file alone.
      captioned::TCaptionedLogoCode code = captioned::CaptionedLogoCode(
          options.Text, options.Symbol, pictureOptions, *options.Logo, options.Caption);
      picture::WritePictureFile(options.Output, code.Code.Bytes);
      missing = std::move(code.Missing);
    } else if (!options.Caption.empty()) {
      captioned::TCaptionedBytes bytes =
          captioned::CaptionedPictureBytes(modules, pictureOptions, options.Caption);
      picture::WritePictureFile(options.Output, bytes.Bytes);
      missing = std::move(bytes.Missing);
    } else {
      picture::WritePictureFile(options.Output, modules, pictureOptions);
    }
    // Comes after the write, so the warning about characters without a font speaks of a picture
    // that exists; it does not change the exit status.
    WarnMissingCharacters(kCommand, missing);
  } catch (const logo::TLogoError& error) {
    PrintError(kCommand, std::string(error.what()) + "; nothing written");
    // A logo that cannot be placed counts as bad input, unlike a file that cannot be written,
    // which is told below with another status.
    return kExitBadUsage;
  } catch (const picture::TExportError& error) {
    PrintError(kCommand, error.what());
    return kExitSomeFailed;
  }
  if (!options.Verify) return kExitSuccess;
  // The width in modules goes along with the text, so both are at hand to compare with what the
  // file gives back.
  return CheckReadBack(kCommand, options.Output, options.Format,
                       {text::EncodeUtf8(options.Text), modules.Width});
}

}  // namespace cli
