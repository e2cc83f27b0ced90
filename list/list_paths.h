#pragma once
// Where the saved list lives: <local data folder>/Selvar/SvBarcode/SvBarcodeB.INI, the local data
// folder being $XDG_DATA_HOME when set and not empty, else $HOME/.local/share.

#include <filesystem>

namespace list {

// The user's local data folder, read from the environment at each call.
std::filesystem::path LocalDataFolder();

// <local data folder>/Selvar/SvBarcode/ (with the final separator).
std::filesystem::path ListFolder();

// ListFolder() + "SvBarcodeB.INI".
std::filesystem::path ListFilePath();

// Creates folder with every missing parent; nothing to do when it exists. Throws TFileError when
// that is impossible (a parent that is a file gives "Not a directory").
void CreateListFolder(const std::filesystem::path& folder);

}  // namespace list
