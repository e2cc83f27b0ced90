/*
 * Joins folder, "/", UTF-8 name, "." and suffix without checking or normalising them; the overload
 * without a suffix passes "jpg" to the other, so both build paths alike.
 */
#include "batch/batch_file_path.h"

#include <string_view>

#include "text/utf8.h"

namespace batch {
namespace {

constexpr std::string_view kPathSeparator = "/";
// Without the dot, which the joining overload adds itself.
constexpr std::string_view kJpegSuffix = "jpg";

}  // namespace

std::string BatchFilePath(const std::string& outputFolder, const std::u16string& currentFileName) {
  return BatchFilePath(outputFolder, currentFileName, kJpegSuffix);
}

std::string BatchFilePath(const std::string& outputFolder, const std::u16string& currentFileName,
                          std::string_view suffix) {
  std::string path = outputFolder;
  path += kPathSeparator;
  path += text::EncodeUtf8(currentFileName);
  path += '.';
  path += suffix;
  return path;
}

}  // namespace batch
