/*
 * Appends folder, slash, UTF-8 name and extension as they stand: "out/" with "a.jpg" gives
 * "out//a.jpg.jpg"; judging the name is left to CheckBatchFileName.
 */
#include "app/core/batch_file_path.h"

#include <string_view>

#include "list/core/utf8.h"

namespace app {
namespace {

constexpr std::string_view kPathSeparator = "/";
constexpr std::string_view kJpegExtension = ".jpg";

}  // namespace

std::string BatchFilePath(const std::string& outputFolder, const std::u16string& currentFileName) {
  std::string path = outputFolder;
  path += kPathSeparator;
  path += list::EncodeUtf8(currentFileName);
  path += kJpegExtension;
  return path;
}

}  // namespace app
