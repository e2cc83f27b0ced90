#pragma once
// Where a batch run writes the picture of one row.

#include <string>

namespace batch {

// outputFolder + "/" + currentFileName (as UTF-8) + ".jpg", joined with nothing else: a folder
// that ends with "/" gets a second one, and "a.jpg" becomes "a.jpg.jpg".
std::string BatchFilePath(const std::string& outputFolder, const std::u16string& currentFileName);

}  // namespace batch
