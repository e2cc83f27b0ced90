/*
 * Turns the picture options of a command line into a checked TPictureOptions. PictureOptionTable
 * makes parser options that store each value in a TPictureArguments, checking it on its own. After
 * the parse, PictureOptionsFor checks the values against the format and each other and fills in
 * defaults. CheckPictureSize and WarnSmallPrintedModules come last, as they need the number of
 * modules.
 */
#include "cli/picture_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/printing.h"
#include "cli/usage_error.h"

namespace cli {
namespace {

using picture::TPictureFormat;

constexpr char kFormatValues[] = "png, svg, pdf or jpeg";

std::string Quoted(const std::string& value) {
  return "'" + value + "'";
}

// A number of millimetres as briefly as it reads back: 0.1, 10.
std::string Decimal(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough and the error code
  // is not looked at. to_chars writes no NUL, hence the string made from both ends.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

int TakeWholeNumber(const std::string& option, const std::string& value, int min, int max) {
  // WholeNumber gives nothing both for text that is no number and for one out of range, so one
  // message tells the form and the limits.
  const std::optional<int> number = WholeNumber(value, min, max);
  if (!number) {
    throw TUsageError(option + " takes a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", not " + Quoted(value));
  }
  return *number;
}

double TakeMillimetres(const std::string& option, const std::string& value) {
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The text rule is needed beside from_chars, which would also take "1e1" or "-1". Both limits
  // are allowed values, and the message prints them from the same constants that are tested here.
  if (!IsDecimal(value, true) || error != std::errc() || end != value.data() + value.size() ||
      !std::isfinite(number) || number < picture::kMinModuleMm || number > picture::kMaxModuleMm) {
    throw TUsageError(option + " takes millimetres from " + Decimal(picture::kMinModuleMm) +
                      " to " + Decimal(picture::kMaxModuleMm) + ", not " + Quoted(value));
  }
  return number;
}

picture::TColour TakeColour(const std::string& option, const std::string& value) {
  // The parsed colour is only checked for its form; whether dark and light go together is left to
  // CheckContrast, since the other one may come later on the command line.
  const std::optional<picture::TColour> colour = picture::ColourOfHex(value);
  if (!colour) throw TUsageError(option + " takes a colour as #rrggbb, not " + Quoted(value));
  return *colour;
}

// Judges the pair that will be drawn, defaults included, so --dark alone is measured against the
// default light. Both colours are therefore named in the message, even one that was not given.
void CheckContrast(const picture::TPictureOptions& options) {
  const std::string dark = "--dark " + picture::HexOf(options.Dark);
  const std::string light = "--light " + picture::HexOf(options.Light);
  switch (picture::ContrastFault(options.Dark, options.Light)) {
    case picture::TContrastFault::kNone:
      return;
    case picture::TContrastFault::kDarkIsLighter:
      throw TUsageError(dark + " is lighter than " + light +
                        ": readers look for dark modules on a light ground");
    case picture::TContrastFault::kTooLowContrast: {
      char ratio[16];
      // Two decimals are shown, so a ratio of 2.5 reads "2.50:1". snprintf cuts off at the
      // buffer's size and does not write past it.
      std::snprintf(ratio, sizeof ratio, "%.2f",
                    picture::ContrastRatio(options.Dark, options.Light));
      throw TUsageError(dark + " on " + light + " has a luminance contrast ratio of " + ratio +
                        ":1, under the 3:1 that readers need");
    }
  }
}

// One option of the table: its name and how its value is stored.
struct TPictureOption {
  std::string_view Name;
  void (*Take)(const std::string& option, const std::string& value, TPictureArguments& given);
};

// Each entry writes one field of TPictureArguments and leaves the others alone, so the order of
// the options does not matter. What depends on two options, or on the format, belongs in
// PictureOptionsFor.
constexpr TPictureOption kPictureOptions[] = {
    {"--format",
     [](const std::string&, const std::string& value, TPictureArguments& given) {
       // Only the name is checked here, by whether FormatNamed knows it; kFormatValues is the list
       // shown to the user and has to name the same formats.
       given.Format = picture::FormatNamed(value);
       if (!given.Format) {
         throw TUsageError("unknown format " + Quoted(value) + " (" + kFormatValues + ")");
       }
     }},
    {"--module-pixels",
     [](const std::string& option, const std::string& value, TPictureArguments& given) {
       given.ModulePixels = TakeWholeNumber(option, value, 1, picture::kMaxModulePixels);
     }},
    {"--size",
     [](const std::string& option, const std::string& value, TPictureArguments& given) {
       // Starts at 1, so 0 cannot be given: CheckPictureSize reads a SidePixels of 0 as no fixed
       // width.
       given.SidePixels = TakeWholeNumber(option, value, 1, picture::kMaxPictureSide);
     }},
    {"--quiet-zone",
     [](const std::string& option, const std::string& value, TPictureArguments& given) {
       // Unlike the other whole numbers this may be 0, for a symbol without a light border.
       given.QuietZone = TakeWholeNumber(option, value, 0, picture::kMaxQuietZone);
     }},
    {"--module-mm",
     [](const std::string& option, const std::string& value, TPictureArguments& given) {
       given.ModuleMm = TakeMillimetres(option, value);
     }},
    {"--dark", [](const std::string& option, const std::string& value,
                  TPictureArguments& given) { given.Dark = TakeColour(option, value); }},
    {"--light", [](const std::string& option, const std::string& value,
                   TPictureArguments& given) { given.Light = TakeColour(option, value); }},
    {"--dpi",
     [](const std::string& option, const std::string& value, TPictureArguments& given) {
       given.Dpi = TakeWholeNumber(option, value, 1, picture::kMaxDpi);
     }},
};

}  // namespace

std::string PictureOptionsHelp() {
  using std::to_string;
  // Most ranges and defaults are put in from the picture constants and follow them. The default
  // colours and the 3:1 ratio are plain text and must be changed by hand, here and, for the ratio,
  // in CheckContrast.
  return "  --format FORMAT       png, svg, pdf or jpeg, where the file name's suffix does not "
         "tell\n"
         "  --module-pixels N     PNG and JPEG: every module N by N pixels, 1 to " +
         to_string(picture::kMaxModulePixels) + " (default " +
         to_string(picture::kDefaultModulePixels) +
         ")\n"
         "  --size PIXELS         PNG and JPEG: a picture PIXELS wide, each module the largest "
         "whole\n"
         "                        number of pixels that fits, the symbol centred (instead of\n"
         "                        --module-pixels; at most " +
         to_string(picture::kMaxPictureSide) +
         ")\n"
         "  --module-mm X         SVG and PDF: the printed side of a module in millimetres, " +
         Decimal(picture::kMinModuleMm) + " to " + Decimal(picture::kMaxModuleMm) +
         "\n"
         "                        (default " +
         Decimal(picture::kDefaultModuleMm) +
         ")\n"
         "  --quiet-zone N        light modules around the symbol, 0 to " +
         to_string(picture::kMaxQuietZone) + " (default " + to_string(picture::kDefaultQuietZone) +
         ")\n"
         "  --dark #RRGGBB        PNG, SVG and PDF: the dark modules' colour (default #000000)\n"
         "  --light #RRGGBB       PNG, SVG and PDF: the light modules' colour (default #ffffff);\n"
         "                        refused when dark is lighter than light, or when their\n"
         "                        luminance contrast ratio (WCAG) is under 3:1\n"
         "  --dpi N               PNG and JPEG: record N dots an inch (PNG pHYs, JPEG JFIF\n"
         "                        density, 1 to " +
         to_string(picture::kMaxDpi) +
         "), so that the picture prints at its size\n"
         "                        (default: none recorded); a printed module under " +
         Decimal(picture::kReadableModuleMm) + " mm is warned\n";
}

std::vector<TOption> PictureOptionTable(TPictureArguments& given) {
  std::vector<TOption> table;
  for (const TPictureOption& option : kPictureOptions) {
    // The entry is captured by copy, but given by reference: it must outlive the table and stay
    // where it is until the parse is over. Name is a view of a string literal, so it stays valid.
    table.push_back({option.Name, "", true, [&given, option](const std::string& value) {
                       option.Take(std::string(option.Name), value, given);
                     }});
  }
  return table;
}

// Relies on each field of given being empty unless its option was used: an option that does not
// suit the format is refused even when its value equals the default. The refusals come before any
// value is taken over, and each names the options that the format takes instead.
picture::TPictureOptions PictureOptionsFor(TPictureFormat format, const TPictureArguments& given) {
  const std::string name(picture::NameOf(format));
  // Tested before the format, so giving both with svg is told as a conflict between the two and
  // not as a matter of the format.
  if (given.ModulePixels && given.SidePixels) {
    throw TUsageError("give either --module-pixels or --size, not both");
  }
  if (picture::IsVector(format) && (given.ModulePixels || given.SidePixels)) {
    throw TUsageError("--module-pixels and --size are for png and jpeg; " + name +
                      " takes --module-mm");
  }
  if (picture::IsVector(format) && given.Dpi) {
    throw TUsageError("--dpi is for png and jpeg; " + name + " takes --module-mm");
  }
  if (!picture::IsVector(format) && given.ModuleMm) {
    throw TUsageError("--module-mm is for svg and pdf; " + name +
                      " takes --module-pixels or --size");
  }
  // Refused, not ignored, so that nobody gets a black picture after asking for a coloured one.
  if (format == TPictureFormat::kJpeg && given.AnyColour()) {
    throw TUsageError("--dark and --light are for png, svg and pdf; jpeg is black on white");
  }
  picture::TPictureOptions options;
  options.Format = format;
  // value_or falls back on what the new object already holds, so the defaults are those of
  // TPictureOptions and are not repeated here.
  options.Dark = given.Dark.value_or(options.Dark);
  options.Light = given.Light.value_or(options.Light);
  // Has to follow the two colours above, as it reads them from options.
  CheckContrast(options);
  options.QuietZone = given.QuietZone.value_or(options.QuietZone);
  options.ModulePixels = given.ModulePixels.value_or(options.ModulePixels);
  options.SidePixels = given.SidePixels.value_or(options.SidePixels);
  options.ModuleMm = given.ModuleMm.value_or(options.ModuleMm);
  options.Dpi = given.Dpi.value_or(options.Dpi);
  return options;
}

// Only warns: the caller goes on and the picture is still written as asked.
void WarnSmallPrintedModules(std::string_view command, int modules,
                             const picture::TPictureOptions& options) {
  const std::optional<double> printed = picture::PrintedModuleMm(modules, options);
  // Nothing is said when PrintedModuleMm gives no width, nor when the width is exactly the limit.
  if (!printed || *printed >= picture::kReadableModuleMm) return;
  // Hundredths of a millimetre are all a reader of the warning needs.
  const double shown = std::round(*printed * 100) / 100;
  // Decimal prints every digit needed to read a value back, so the width is rounded first: 0.1234
  // becomes 12.34, then 12, and is shown as 0.12.
  PrintError(command, "warning: a module would be printed " + Decimal(shown) + " mm wide, under " +
                          Decimal(picture::kReadableModuleMm) +
                          " mm, which many phone cameras cannot read at a normal distance");
}

// Here modules counts the whole width with the quiet zone on both sides: a symbol of 21 modules
// with a zone of 4 is 29 wide.
void CheckPictureSize(int modules, const picture::TPictureOptions& options) {
  // A vector picture is measured in millimetres, so no limit in pixels applies.
  if (picture::IsVector(options.Format)) return;
  // Each module needs at least one pixel: for 29 modules --size 28 is refused and 29 is the least
  // that passes.
  if (options.SidePixels > 0 && options.SidePixels < modules) {
    throw TUsageError("--size " + std::to_string(options.SidePixels) +
                      " is narrower than the symbol's " + std::to_string(modules) +
                      " modules (quiet zone included)");
  }
  // Widened before multiplying, so that the product is not worked out in int. 29 modules of 10
  // pixels make a side of 290.
  const long long side = static_cast<long long>(modules) * options.ModulePixels;
  // Tested only without --size: with it ModulePixels is just the default and does not set the
  // width, and the option itself was already held to kMaxPictureSide.
  if (options.SidePixels == 0 && side > picture::kMaxPictureSide) {
    throw TUsageError("the picture would be " + std::to_string(side) + " pixels wide, more than " +
                      std::to_string(picture::kMaxPictureSide) +
                      "; give a smaller --module-pixels");
  }
}

}  // namespace cli
