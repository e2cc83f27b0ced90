#pragma once
// Where a batch run writes the picture of one row.

#include <string>
#include <string_view>

namespace batch {

// outputFolder + "/" + currentFileName (as UTF-8) + ".jpg", joined with nothing else: a folder
// that ends with "/" gets a second one, and "a.jpg" becomes "a.jpg.jpg".
std::string BatchFilePath(const std::string& outputFolder, const std::u16string& currentFileName);
// The same with "." + suffix in place of ".jpg".
std::string BatchFilePath(const std::string& outputFolder, const std::u16string& currentFileName,
                          std::string_view suffix);

}  // namespace batch
