/*
 * Turns the values of --layout, --page-size and --templates into one sheet layout, or into the
 * printed list of layouts. LayoutOptionTable ties the options to a TLayoutArguments, which has to
 * be filled by parsing before ChosenLayout or PrintLayouts reads it. The choice goes from the
 * custom prefix to the built-in names and last to the gLabels templates, so the disk is read only
 * when the first two do not match. Refusals leave as TUsageError.
 */
#include "cli/sheet_layout_choice.h"

#include <algorithm>
#include <cstdio>

#include "cli/printing.h"
#include "cli/usage_error.h"
#include "sheet/custom_layout.h"
#include "sheet/glabels_templates.h"
#include "sheet/layout_error.h"
#include "text/control_characters.h"

namespace cli {
namespace {

struct TPageName {
  std::string_view Name;
  sheet::TPageSize Size;
};

constexpr TPageName kPageNames[] = {{"a4", sheet::kA4}, {"letter", sheet::kLetter}};

// The match is exact and in lower case, so "A4" is refused; no name at all means A4.
sheet::TPageSize PageOf(const std::optional<std::string>& name) {
  if (!name) return sheet::kA4;
  for (const TPageName& page : kPageNames) {
    if (page.Name == *name) return page.Size;
  }
  throw TUsageError("--page-size takes a4 or letter, not '" + *name + "'");
}

// The templates given asks for; problems with a folder or file named by --templates end the run,
// those of the default folder are only told.
std::vector<sheet::TSheetLayout> Templates(std::string_view command,
                                           const TLayoutArguments& given) {
  const sheet::TTemplateReading reading =
      sheet::ReadGlabelsTemplates(given.Templates.value_or(sheet::kGlabelsTemplateFolder));
  if (given.Templates && !reading.Problems.empty()) {
    throw TUsageError("cannot read the template file " + reading.Problems.front());
  }
  for (const std::string& problem : reading.Problems) {
    PrintError(command, "warning: template file skipped: " + problem);
  }
  return reading.Layouts;
}

// The first match wins when two layouts share a name. The result is a copy because ChosenLayout
// passes the temporary vector from Templates, which is gone by the time the layout is used.
std::optional<sheet::TSheetLayout> Named(const std::vector<sheet::TSheetLayout>& layouts,
                                         std::string_view name) {
  const auto found = std::find_if(layouts.begin(), layouts.end(), [&](const auto& layout) {
    return sheet::SameLayoutName(layout.Name, name);
  });
  if (found == layouts.end()) return std::nullopt;
  return *found;
}

std::string PageName(const sheet::TPageSize& page) {
  // The sizes are compared exactly, so a page a fraction of a millimetre off A4 is listed by its
  // width and height.
  if (page.WidthMm == sheet::kA4.WidthMm && page.HeightMm == sheet::kA4.HeightMm) return "A4";
  if (page.WidthMm == sheet::kLetter.WidthMm && page.HeightMm == sheet::kLetter.HeightMm) {
    return "Letter";
  }
  return sheet::MillimetreText(page.WidthMm) + "x" + sheet::MillimetreText(page.HeightMm) + "mm";
}

void PrintLayout(const sheet::TSheetLayout& layout) {
  const std::string grid = std::to_string(layout.Columns) + "x" + std::to_string(layout.Rows);
  const std::string size = sheet::MillimetreText(layout.LabelWidthMm) + "x" +
                           sheet::MillimetreText(layout.LabelHeightMm) + "mm";
  const std::string line = layout.Name + "  " + grid + "  " + size + "  " + PageName(layout.Page) +
                           "  " + layout.Description;
  // The line is escaped as a whole before its line break is added, so the break itself stays as it
  // is.
  std::printf("%s\n", text::EscapeControlCharacters(line).c_str());
}

}  // namespace

std::vector<TOption> LayoutOptionTable(TLayoutArguments& given) {
  return {ValueOption("--layout", "", given.Layout), ValueOption("--page-size", "", given.PageSize),
          ValueOption("--templates", "", given.Templates)};
}

sheet::TSheetLayout ChosenLayout(std::string_view command, const TLayoutArguments& given) {
  const std::string name = given.Layout.value_or(std::string(kDefaultLayout));
  if (name.starts_with(sheet::kCustomPrefix)) {
    try {
      return sheet::ParseCustomLayout(std::string_view(name).substr(sheet::kCustomPrefix.size()),
                                      PageOf(given.PageSize));
    } catch (const sheet::TLayoutError& error) {
      throw TUsageError(error.what());
    }
  }
  // This comes before the lookups and also covers the default: --page-size a4 without --layout is
  // refused, naming L7160.
  if (given.PageSize) {
    throw TUsageError("--page-size is for a custom layout; " + name + " has its own page");
  }
  // A built-in layout hides a template of the same name, and a match here means a --templates
  // value is not even read.
  if (auto layout = Named(sheet::BuiltInLayouts(), name)) return *layout;
  if (auto layout = Named(Templates(command, given), name)) return *layout;
  throw TUsageError("unknown layout '" + name + "' (see 'selvarqr sheet --list-layouts')");
}

void PrintLayouts(std::string_view command, const TLayoutArguments& given) {
  for (const sheet::TSheetLayout& layout : sheet::BuiltInLayouts()) PrintLayout(layout);
  for (const sheet::TSheetLayout& layout : Templates(command, given)) PrintLayout(layout);
}

}  // namespace cli
