/*
 * Two constant tables tie each format to its name and suffix, and the lookups are short linear
 * scans over them. Going from text to a format can fail and gives nothing; going from a format to
 * text never does. The second table only widens what is read, so the suffix written comes from the
 * first alone.
 */
#include "picture/picture_format.h"

#include <algorithm>
#include <cctype>

namespace picture {
namespace {

constexpr TFormatName kFormatNames[] = {
    {TPictureFormat::kJpeg, "jpeg", "jpg"},
    {TPictureFormat::kPng, "png", "png"},
    {TPictureFormat::kSvg, "svg", "svg"},
    {TPictureFormat::kPdf, "pdf", "pdf"},
};

// Suffixes read besides the written ones.
constexpr TFormatName kOtherSuffixes[] = {{TPictureFormat::kJpeg, "jpeg", "jpeg"}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // std::tolower is undefined for negative values, hence the unsigned char parameters.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

const TFormatName& EntryOf(TPictureFormat format) {
  for (const TFormatName& entry : kFormatNames) {
    if (entry.Format == format) return entry;
  }
  // A value without an entry gets the first one, JPEG, so the returned reference is valid for any
  // format.
  return kFormatNames[0];
}

}  // namespace

std::span<const TFormatName> FormatNames() {
  return kFormatNames;
}

std::optional<TPictureFormat> FormatNamed(std::string_view name) {
  for (const TFormatName& entry : kFormatNames) {
    // Exact match: "PNG" finds nothing here, though a .PNG suffix does.
    if (entry.Name == name) return entry.Format;
  }
  return std::nullopt;
}

std::optional<TPictureFormat> FormatOfFileName(std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  const std::string_view base =
      slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = base.rfind('.');
  // Searching only after the last slash keeps "a.png/b" without a suffix; a leading dot, as in
  // ".png", starts none either.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view suffix = base.substr(dot + 1);
  for (const auto& table :
       {std::span<const TFormatName>(kFormatNames), std::span<const TFormatName>(kOtherSuffixes)}) {
    for (const TFormatName& entry : table) {
      if (SameIgnoringCase(entry.Suffix, suffix)) return entry.Format;
    }
  }
  return std::nullopt;
}

std::string_view SuffixOf(TPictureFormat format) {
  return EntryOf(format).Suffix;
}

std::string_view NameOf(TPictureFormat format) {
  return EntryOf(format).Name;
}

}  // namespace picture
