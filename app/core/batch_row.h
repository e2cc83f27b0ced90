#pragma once
// One row of a batch run: the picture of its text written under its file name in the folder.
// The window and the command line both go through here, so their files are the same byte for
// byte.

#include <string>

#include "app/core/raster.h"

namespace app {

// A file name comes from a list file that someone else may have made. One that would put the
// picture outside the chosen folder (it holds "/" or a NUL character) is refused as a file that
// cannot be created: throws TExportError `Cannot create file "<full path>". <reason>`.
void CheckBatchFileName(const std::string& path, const std::u16string& fileName);

// The picture of a row whose text, after the code-page pass, is text: the preview of that text
// drawn and sized by its length, as "Gravar" exports it.
TRaster BatchRowPicture(const std::u16string& text);

// Writes the row (file name and text as handed over) into folder, as a batch run does: the text
// passes through the ANSI code page, the file is folder/fileName.jpg. Throws TExportError.
void WriteBatchRow(const std::string& folder, const std::u16string& fileName,
                   const std::u16string& text);

}  // namespace app
