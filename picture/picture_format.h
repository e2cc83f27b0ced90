#pragma once
// The picture formats a symbol can be written in, with their names and file-name suffixes.

#include <optional>
#include <span>
#include <string_view>

namespace picture {

enum class TPictureFormat { kJpeg, kPng, kSvg, kPdf };

struct TFormatName {
  TPictureFormat Format;
  std::string_view Name;    // as the command line takes it
  std::string_view Suffix;  // the suffix written, without the dot
};

// Every format, JPEG first (the default wherever a format may be chosen).
std::span<const TFormatName> FormatNames();

// The format called name ("jpeg", "png", "svg", "pdf"), or nothing.
std::optional<TPictureFormat> FormatNamed(std::string_view name);

// The format a file name's suffix tells, ignoring case: .jpg and .jpeg, .png, .svg, .pdf; nothing
// for any other suffix or none.
std::optional<TPictureFormat> FormatOfFileName(std::string_view fileName);

// The suffix written for format, without the dot ("jpg" for JPEG), and its name ("jpeg").
std::string_view SuffixOf(TPictureFormat format);
std::string_view NameOf(TPictureFormat format);

// Whether the format draws modules as shapes of a printed size rather than as pixels.
constexpr bool IsVector(TPictureFormat format) {
  return format == TPictureFormat::kSvg || format == TPictureFormat::kPdf;
}

}  // namespace picture
