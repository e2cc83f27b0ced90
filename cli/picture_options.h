#pragma once
// The options that choose a picture's format, size and colours, shared by `image` and `batch`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_parser.h"
#include "picture/picture_format.h"
#include "picture/symbol_picture.h"

namespace cli {

// The picture options as given, before the format is known.
struct TPictureArguments {
  std::optional<picture::TPictureFormat> Format;
  std::optional<int> ModulePixels;
  std::optional<int> SidePixels;
  std::optional<int> QuietZone;
  std::optional<double> ModuleMm;
  std::optional<picture::TColour> Dark;
  std::optional<picture::TColour> Light;
  std::optional<int> Dpi;

  // Whether any size option was given.
  bool AnySize() const { return ModulePixels || SidePixels || QuietZone || ModuleMm || Dpi; }
  // Whether --dark or --light was given.
  bool AnyColour() const { return Dark || Light; }
};

// The options --format, --module-pixels, --size, --quiet-zone, --module-mm, --dark and --light,
// for a command's table, storing into given (which must outlive them). Each throws TUsageError
// for a value out of range or not a number (not #rrggbb), naming the option and the values it
// takes.
std::vector<TOption> PictureOptionTable(TPictureArguments& given);

// The options of a picture in format: the defaults with what was given. Throws TUsageError when
// both --module-pixels and --size are given, or an option does not apply to the format
// (--module-pixels and --size to SVG and PDF, --module-mm to PNG and JPEG, --dark and --light to
// JPEG), and when the colours break a rule: dark lighter than light, or a luminance contrast
// ratio under 3:1.
picture::TPictureOptions PictureOptionsFor(picture::TPictureFormat format,
                                           const TPictureArguments& given);

// Warns on stderr (as command) when a module of the picture of modules modules a side would be
// printed under picture::kReadableModuleMm; nothing is said when its printed size is unknown.
void WarnSmallPrintedModules(std::string_view command, int modules,
                             const picture::TPictureOptions& options);

// Checks that the symbol of modules modules a side can be drawn as options say. Throws
// TUsageError when --size is below the modules or the picture would be wider than allowed.
void CheckPictureSize(int modules, const picture::TPictureOptions& options);

// The lines of --help that describe these options, their defaults included.
std::string PictureOptionsHelp();

}  // namespace cli
