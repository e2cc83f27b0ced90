#pragma once
// The label sheets of gLabels' template files (XML, as Debian's glabels-data installs them):
// every template of one rectangular label in one regular grid, on a page of a known size.

#include <string>
#include <vector>

#include "sheet/sheet_layout.h"

namespace sheet {

// Where glabels-data puts its templates; the package is optional, so the folder may be missing.
constexpr char kGlabelsTemplateFolder[] = "/usr/share/libglabels-3.0/templates";

struct TTemplateReading {
  std::vector<TSheetLayout> Layouts;  // named "<brand>-<part>", in the files' order
  std::vector<std::string> Problems;  // "'<file>': <why>" for each file that could not be read
};

// The layouts of path: one template file, or every "*-templates.xml" file of a folder (a missing
// folder gives nothing and no problem). Templates of round or odd labels, with several grids or on
// a paper of unknown size are left out; a template "equiv" to another of its brand takes that one's
// label. A file that cannot be read or parsed is told in Problems and the rest is read.
TTemplateReading ReadGlabelsTemplates(const std::string& path);

}  // namespace sheet
