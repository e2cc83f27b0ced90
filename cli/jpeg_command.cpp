#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/argument_cursor.h"
#include "cli/commands.h"
#include "cli/text_input.h"
#include "cli/usage_error.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_file.h"
#include "picture/preview_raster.h"
#include "picture/status_text.h"
#include "text/utf8.h"

namespace cli {
namespace {

constexpr std::string_view kHelp =
    "Usage: selvarqr jpeg (TEXT | --file PATH) -o OUT.jpg\n"
    "Writes the JPEG picture that \"Gravar\" saves when the text box holds TEXT: the QR Code\n"
    "symbol (plain UTF-8 in byte mode, level L, quiet zone of 2 modules) enlarged from the\n"
    "top-left corner of a white square, quality 100. The square is 402 pixels a side, or 600,\n"
    "800 or 1000 for texts of more than 800, 1000 or 1500 UTF-16 code units.\n\n"
    "  -o, --output OUT.jpg  the file to write; an existing file is replaced\n"
    "  --file PATH           read the text from PATH as UTF-8 (line breaks kept as they are;\n"
    "                        a leading byte-order mark is not text)\n"
    "  TEXT                  the text, in UTF-8\n\n"
    "Exit status: 0 written, 1 the file could not be created or written, 2 bad usage or input,\n"
    "3 the text fits no symbol (no file is written, and an existing OUT.jpg stays as it was).\n";

struct JpegOptions {
  std::u16string text;
  std::string output;
};

JpegOptions ParseJpegOptions(const Arguments& args) {
  std::optional<std::string> text, file, output;
  for (TArgumentCursor cursor(args); !cursor.Done();) {
    const std::string& arg = cursor.Next();
    if (arg == "-o" || arg == "--output") {
      if (output) throw UsageError("-o given twice");
      output = cursor.ValueOf(arg);
    } else if (arg == "--file") {
      if (file) throw UsageError("--file given twice");
      file = cursor.ValueOf(arg);
    } else if (arg == "--") {
      if (cursor.Remaining() != 1) throw UsageError("'--' must be followed by exactly one TEXT");
      if (text) throw UsageError("more than one TEXT given");
      text = cursor.Next();
    } else if (arg.starts_with("-")) {
      throw UsageError("unknown option '" + arg + "'");
    } else {
      if (text) throw UsageError("more than one TEXT given");
      text = arg;
    }
  }
  if (text.has_value() == file.has_value()) throw UsageError("give either TEXT or --file PATH");
  if (!output || output->empty()) throw UsageError("give the picture's file with -o OUT.jpg");
  return {text ? TextFromArgument(*text) : TextFromFile(*file), *output};
}

}  // namespace

int WriteGravarJpeg(std::string_view command, const std::u16string& text,
                    const std::string& output) {
  const std::string name(command);
  // A white picture would be a code that reads as nothing.
  if (!picture::FitsSymbol(text)) {
    const std::string status = text::EncodeUtf8(picture::StatusText(text, 0));
    std::fprintf(stderr, "selvarqr %s: %s; no picture written\n", name.c_str(), status.c_str());
    return kExitNoSymbol;
  }
  const picture::TRaster preview = picture::PreviewRaster(text);
  const auto textLength = static_cast<int>(text.size());
  try {
    picture::WriteJpegFile(output, picture::ExportPicture(preview, textLength),
                           picture::kExportJpegQuality);
  } catch (const picture::TExportError& error) {
    std::fprintf(stderr, "selvarqr %s: %s\n", name.c_str(), error.what());
    return kExitSomeFailed;
  }
  return kExitSuccess;
}

int RunJpegCommand(const Arguments& args) {
  if (AsksForHelp(args)) {
    std::fputs(kHelp.data(), stdout);
    return kExitSuccess;
  }
  JpegOptions options;
  try {
    options = ParseJpegOptions(args);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "selvarqr jpeg: %s (see 'selvarqr jpeg --help')\n", error.what());
    return kExitBadUsage;
  }

  return WriteGravarJpeg("jpeg", options.text, options.output);
}

}  // namespace cli
