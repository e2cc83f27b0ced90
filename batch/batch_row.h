#pragma once
// One row of a batch run: the picture of its text written under its file name in the folder.
// The command line writes its rows here; the window checks its names here and exports the same
// picture from its text box, so both give the same files byte for byte.

#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_format.h"
#include "batch/row_symbol.h"

namespace batch {

// A file name comes from a list file that someone else may have made. One that would put the
// picture outside the chosen folder (it holds "/" or a NUL character) or that holds another
// control character (codes 1 to 31 and 127: a line break, an escape sequence) is refused as a file
// that cannot be created: throws TExportError `Cannot create file "<full path>". <reason>`, the
// path with its control characters escaped (\x1b).
void CheckBatchFileName(const std::string& path, const std::u16string& fileName);

// What became of a row.
enum class TRowResult {
  kWritten,
  kTooLong,  // the text fits no symbol: no file is written, an earlier one stays as it was
};

// Writes the row (file name and text as handed over) into folder, as a batch run does: the file
// is folder/fileName.jpg holding the picture "Gravar" exports for the text as it stands, written
// as a batch folder's file (picture::TPictureTarget::kInBatchFolder), whole but not yet flushed
// to the disk: the run does that once at its end (files::TRunSync). Throws TExportError.
TRowResult WriteBatchRow(const std::string& folder, const std::u16string& fileName,
                         const std::u16string& text);
// The same in format (at its level): folder/fileName.<suffix>.
TRowResult WriteBatchRow(const std::string& folder, const std::u16string& fileName,
                         const std::u16string& text, const TBatchFormat& format);
// The same, telling the symbol written, or nothing when the text fits no symbol; a caption
// (UTF-8, not blank) goes under the code (captioned/), the symbol where it would be without it.
std::optional<TRowSymbol> WriteBatchRowFile(const std::string& folder,
                                            const std::u16string& fileName,
                                            const std::u16string& text, const TBatchFormat& format,
                                            std::string_view caption = {});

// The symbol that format's file of text shows, without writing it (the text fits a symbol).
TRowSymbol DescribeBatchRow(const std::u16string& text, const TBatchFormat& format);

}  // namespace batch
