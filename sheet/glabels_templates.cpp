#include "sheet/glabels_templates.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <system_error>

#include "files/file_error.h"
#include "files/file_reader.h"

namespace sheet {
namespace {

constexpr double kMmPerPoint = 25.4 / 72;
constexpr std::string_view kTemplateFileEnd = "-templates.xml";
// Far past any template file's size: a larger file is refused, not read whole.
constexpr std::size_t kLargestTemplateFile = std::size_t{16} << 20;

struct TUnit {
  std::string_view Suffix;
  double Millimetres;
};

// gLabels' length units; a bare number is in points.
constexpr TUnit kUnits[] = {
    {"pt", kMmPerPoint}, {"in", 25.4}, {"mm", 1}, {"cm", 10}, {"pc", 12 * kMmPerPoint},
};

struct TPaper {
  std::string_view Id;
  TPageSize Size;
};

// The paper ids of gLabels' paper-sizes.xml that label sheets use.
constexpr TPaper kPapers[] = {
    {"A4", kA4},        {"US-Letter", kLetter},       {"A5", {148, 210}},
    {"A3", {297, 420}}, {"US-Legal", {215.9, 355.6}},
};

std::optional<double> Length(const pugi::xml_attribute& attribute) {
  std::string_view text = attribute.value();
  if (attribute.empty() || text.empty()) return std::nullopt;
  double unit = kMmPerPoint;
  for (const TUnit& candidate : kUnits) {
    if (text.ends_with(candidate.Suffix)) {
      unit = candidate.Millimetres;
      text.remove_suffix(candidate.Suffix.size());
      break;
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value * unit;
}

std::optional<TPageSize> PageOf(const pugi::xml_node& node) {
  const std::string_view id = node.attribute("size").value();
  for (const TPaper& paper : kPapers) {
    if (paper.Id == id) return paper.Size;
  }
  if (id != "Other") return std::nullopt;
  const std::optional<double> width = Length(node.attribute("width"));
  const std::optional<double> height = Length(node.attribute("height"));
  if (!width || !height) return std::nullopt;
  return TPageSize{*width, *height};
}

// The label and grid of a template's one rectangular label with one layout, into layout.
bool TakeLabel(const pugi::xml_node& node, TSheetLayout& layout) {
  const pugi::xml_node label = node.child("Label-rectangle");
  if (!label ||
      std::distance(label.children("Layout").begin(), label.children("Layout").end()) != 1) {
    return false;
  }
  const pugi::xml_node grid = label.child("Layout");
  const std::optional<double> width = Length(label.attribute("width")),
                              height = Length(label.attribute("height")),
                              left = Length(grid.attribute("x0")),
                              top = Length(grid.attribute("y0"));
  const int columns = grid.attribute("nx").as_int(0), rows = grid.attribute("ny").as_int(0);
  if (!width || !height || !left || !top) return false;
  layout.Columns = columns;
  layout.Rows = rows;
  layout.LabelWidthMm = *width;
  layout.LabelHeightMm = *height;
  layout.LeftMm = *left;
  layout.TopMm = *top;
  // A single column or row has no pitch in some files.
  layout.PitchXMm = Length(grid.attribute("dx")).value_or(*width);
  layout.PitchYMm = Length(grid.attribute("dy")).value_or(*height);
  return true;
}

std::string NameOf(std::string_view brand, std::string_view part) {
  std::string name = std::string(brand) + "-" + std::string(part);
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}

std::string DescriptionOf(const pugi::xml_node& node, const std::string& file) {
  std::string description = node.attribute("_description").value();
  if (description.empty()) description = node.attribute("description").value();
  return (description.empty() ? "" : description + ", ") + "gLabels template in " + file;
}

// A template "equiv" to an earlier one of its brand: that one's label and grid under its name.
std::optional<TSheetLayout> Equivalent(const std::vector<TSheetLayout>& read,
                                       const pugi::xml_node& node, const std::string& file) {
  const std::string wanted =
      NameOf(node.attribute("brand").value(), node.attribute("equiv").value());
  const auto found = std::find_if(read.begin(), read.end(),
                                  [&](const TSheetLayout& l) { return l.Name == wanted; });
  if (found == read.end()) return std::nullopt;
  TSheetLayout layout = *found;
  layout.Name = NameOf(node.attribute("brand").value(), node.attribute("part").value());
  layout.Description = DescriptionOf(node, file) + " (as " + wanted + ")";
  return layout;
}

// The bytes of a template file; false after telling in reading why there are none. A FIFO or a
// device is refused at once (a reading could wait for ever), a file past the cap unread.
bool ReadBytes(const std::filesystem::path& path, std::string& bytes, TTemplateReading& reading) {
  const std::string file = path.string();
  bool tooLarge = false;
  try {
    files::ReadFileChunks(
        path,
        [&](std::string_view chunk) {
          tooLarge = bytes.size() + chunk.size() > kLargestTemplateFile;
          if (!tooLarge) bytes.append(chunk);
          return !tooLarge;
        },
        files::TFileKinds::kRegularOnly);
  } catch (const files::TFileError& error) {
    reading.Problems.push_back("'" + file + "': " + error.what());
    return false;
  }
  if (tooLarge) {
    reading.Problems.push_back("'" + file + "': larger than " +
                               std::to_string(kLargestTemplateFile >> 20) +
                               " MiB, which no template file needs; not read");
    return false;
  }
  return true;
}

void ReadFile(const std::filesystem::path& path, TTemplateReading& reading) {
  const std::string file = path.string();
  std::string bytes;
  if (!ReadBytes(path, bytes, reading)) return;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
  if (!parsed) {
    reading.Problems.push_back("'" + file + "': not a template file (" + parsed.description() +
                               " at byte " + std::to_string(parsed.offset) + ")");
    return;
  }
  const pugi::xml_node root = document.child("Glabels-templates");
  if (!root) {
    reading.Problems.push_back("'" + file + "': not a template file (no Glabels-templates)");
    return;
  }
  for (const pugi::xml_node& node : root.children("Template")) {
    if (!node.attribute("equiv").empty()) {
      if (std::optional<TSheetLayout> layout = Equivalent(reading.Layouts, node, file)) {
        reading.Layouts.push_back(std::move(*layout));
      }
      continue;
    }
    TSheetLayout layout;
    layout.Name = NameOf(node.attribute("brand").value(), node.attribute("part").value());
    layout.Description = DescriptionOf(node, file);
    const std::optional<TPageSize> page = PageOf(node);
    if (!page || !TakeLabel(node, layout)) continue;
    layout.Page = *page;
    if (layout.Columns > kMaxLabelsAcross || layout.Rows > kMaxLabelsAcross) {
      // Told, not left out silently: nothing else could say why the template is missing.
      reading.Problems.push_back("'" + file + "': the template " + layout.Name +
                                 " is refused: " + LayoutProblem(layout));
      continue;
    }
    if (LayoutProblem(layout).empty()) reading.Layouts.push_back(std::move(layout));
  }
}

}  // namespace

TTemplateReading ReadGlabelsTemplates(const std::string& path) {
  TTemplateReading reading;
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    if (std::filesystem::exists(path, error) || path != kGlabelsTemplateFolder) {
      ReadFile(path, reading);
    }
    return reading;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    // Beside the templates lie the paper sizes, categories and vendors, which hold none.
    if (entry.path().filename().string().ends_with(kTemplateFileEnd)) files.push_back(entry.path());
  }
  if (error) reading.Problems.push_back("'" + path + "': " + error.message());
  // The order of a folder's listing is the file system's; the names give one that stays.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) ReadFile(file, reading);
  return reading;
}

}  // namespace sheet
