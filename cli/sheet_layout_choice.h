#pragma once
// The options of `selvarqr sheet` that choose the layout: --layout, --page-size and --templates,
// and the list --list-layouts prints.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_parser.h"
#include "sheet/sheet_layout.h"

namespace cli {

constexpr std::string_view kDefaultLayout = "L7160";

struct TLayoutArguments {
  std::optional<std::string> Layout;     // a name, or "custom:..."
  std::optional<std::string> PageSize;   // "a4" or "letter", custom layouts only
  std::optional<std::string> Templates;  // gLabels template file or folder
};

// --layout, --page-size and --templates, storing into given (which must outlive them).
std::vector<TOption> LayoutOptionTable(TLayoutArguments& given);

// The layout given asks for: a custom one, a built-in one by name, else one of the gLabels
// templates (read only then). Problems with the default template folder are told on stderr as
// warnings. Throws TUsageError for an unknown name, a custom layout written wrong, --page-size
// with a named layout, and a --templates file or folder that cannot be read.
sheet::TSheetLayout ChosenLayout(std::string_view command, const TLayoutArguments& given);

// Prints every layout on stdout, one a line: name, labels, label size, page, description.
// Throws TUsageError as ChosenLayout for --templates.
void PrintLayouts(std::string_view command, const TLayoutArguments& given);

}  // namespace cli
