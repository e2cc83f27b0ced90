/*
 * Turns one row's text into a picture file and describes the symbol written. A format without
 * Picture goes through WriteExportedJpeg; one with Picture goes through WriteBatchRowFile's own
 * path, with or without a logo. Each path builds the file path, checks the name, checks that the
 * text fits a symbol, writes the file and only then fills in the TRowSymbol. The WriteBatchRow
 * overloads reduce that outcome to a TRowResult, while DescribeBatchRow builds the same
 * description without writing.
 */
#include "batch/batch_row.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "batch/batch_file_path.h"
#include "captioned/captioned_picture.h"
#include "picture/export_error.h"
#include "picture/export_picture.h"
#include "picture/jpeg_file.h"
#include "picture/preview_raster.h"
#include "text/control_characters.h"

namespace batch {
namespace {

constexpr char16_t kPathSeparator = u'/';
constexpr std::string_view kUnsafeNameReason =
    "A file name may not contain \"/\" or a NUL character, nor another control character "
    "(codes 1 to 31 and 127): the picture must go into the chosen folder, under a name that a "
    "terminal and a file manager show as it is";

bool IsUnsafeInFileName(char16_t c) {
  return c == kPathSeparator || text::IsControlCharacter(c);
}

// The exported JPEG of the row with symbol options, caption under it.
std::optional<TRowSymbol> WriteExportedJpeg(const std::string& folder,
                                            const std::u16string& fileName,
                                            const std::u16string& text,
                                            const qr::TSymbolOptions& symbol,
                                            std::string_view caption) {
  const std::string path = BatchFilePath(folder, fileName);
  // Both checks come before any writing: a bad name throws even if the text is also too long, and
  // a text that fits no symbol leaves an earlier file of that name untouched.
  CheckBatchFileName(path, fileName);
  if (!picture::FitsSymbol(text, symbol)) return std::nullopt;
  const picture::TRaster preview = picture::PreviewRaster(text, symbol);
  // Declared outside the branches because the captioned picture is gone by the time the result is
  // filled in; it stays empty without a caption.
  std::u32string missing;
  if (caption.empty()) {
    // Compressed row by row as the picture is drawn: the picture of a long text is 3 MB that
    // would only be written once and read once.
    picture::TMappedScanlines picture = ExportScanlines(preview, static_cast<int>(text.size()));
    // The local variable picture does not hide the namespace here: a name before "::" is looked up
    // among namespaces and types only.
    picture::WriteJpegFile(path, picture, picture::kExportJpegQuality,
                           picture::TPictureTarget::kInBatchFolder, files::TDurability::kByRun);
  } else {
    captioned::TCaptionedRaster picture =
        captioned::CaptionedExportPicture(preview, static_cast<int>(text.size()), caption);
    picture::WriteJpegFile(path, picture.Picture, picture::kExportJpegQuality,
                           picture::TPictureTarget::kInBatchFolder, files::TDurability::kByRun);
    missing = std::move(picture.Missing);
  }
  // Only the symbol options reach this function, so the format is put together again; an empty
  // Picture stands for the exported JPEG.
  TRowSymbol written =
      RowSymbol(text, preview, picture::kPreviewQuietZone, TBatchFormat{std::nullopt, symbol, {}});
  written.MissingCharacters = std::move(missing);
  // Worked out from the same preview and text length as the picture, so the two must be changed
  // together. The caption plays no part.
  written.Placement = std::make_shared<const verify::TModulePlacement>(
      verify::ExportPlacement(preview, static_cast<int>(text.size())));
  return written;
}

// An absent symbol means just one thing, a text that fits no symbol; a refused name leaves as an
// exception and never gets here.
TRowResult ResultOf(const std::optional<TRowSymbol>& symbol) {
  return symbol ? TRowResult::kWritten : TRowResult::kTooLong;
}

}  // namespace

// Tests fileName alone, since the folder in path rightly holds slashes; path serves only for the
// message.
void CheckBatchFileName(const std::string& path, const std::u16string& fileName) {
  if (std::none_of(fileName.begin(), fileName.end(), IsUnsafeInFileName)) return;
  // Shown escaped: a NUL would cut the message short and an escape sequence would act on a
  // terminal.
  throw picture::CannotCreateFile(text::EscapeControlCharacters(path), kUnsafeNameReason);
}

TRowResult WriteBatchRow(const std::string& folder, const std::u16string& fileName,
                         const std::u16string& text) {
  return ResultOf(WriteExportedJpeg(folder, fileName, text, qr::qrLevelL, {}));
}

TRowResult WriteBatchRow(const std::string& folder, const std::u16string& fileName,
                         const std::u16string& text, const TBatchFormat& format) {
  return ResultOf(WriteBatchRowFile(folder, fileName, text, format));
}

// An empty caption means none. Without Picture the suffix is not consulted: WriteExportedJpeg uses
// the "jpg" of the shorter BatchFilePath.
std::optional<TRowSymbol> WriteBatchRowFile(const std::string& folder,
                                            const std::u16string& fileName,
                                            const std::u16string& text, const TBatchFormat& format,
                                            std::string_view caption) {
  if (!format.Picture) return WriteExportedJpeg(folder, fileName, text, format.Symbol, caption);
  const std::string path = BatchFilePath(folder, fileName, format.Suffix());
  CheckBatchFileName(path, fileName);
  if (!picture::FitsSymbol(text, format.Symbol)) return std::nullopt;
  // The logo code comes back as finished bytes with the caption already handled, so one write
  // serves both cases. Modules is described separately from those bytes, and no Placement is set
  // on this path.
  if (format.Logo.Image) {
    captioned::TCaptionedLogoCode code =
        captioned::CaptionedLogoCode(text, format.Symbol, *format.Picture, format.Logo, caption);
    picture::WritePictureFile(path, code.Code.Bytes, picture::TPictureTarget::kInBatchFolder,
                              files::TDurability::kByRun);
    TRowSymbol written = RowSymbol(text, code.Code.Modules, format.Picture->QuietZone, format);
    written.MissingCharacters = std::move(code.Missing);
    return written;
  }
  // The raster is made with the format's quiet zone, and RowSymbol must be told the same one
  // below.
  picture::TRaster modules = picture::SymbolRaster(text, format.Picture->QuietZone, format.Symbol);
  std::u32string missing;
  if (caption.empty()) {
    picture::WritePictureFile(path, modules, *format.Picture,
                              picture::TPictureTarget::kInBatchFolder, files::TDurability::kByRun);
  } else {
    captioned::TCaptionedBytes bytes =
        captioned::CaptionedPictureBytes(modules, *format.Picture, caption);
    // With a caption the picture is encoded first and written as bytes, to the same target and
    // with the same durability as the plain one.
    picture::WritePictureFile(path, bytes.Bytes, picture::TPictureTarget::kInBatchFolder,
                              files::TDurability::kByRun);
    missing = std::move(bytes.Missing);
  }
  TRowSymbol written = RowSymbol(text, modules, format.Picture->QuietZone, format);
  written.MissingCharacters = std::move(missing);
  // This must stay the last use of modules: the raster is moved away here, after both the file and
  // RowSymbol have read it.
  written.Placement = std::make_shared<const verify::TModulePlacement>(
      verify::PicturePlacement(std::move(modules), *format.Picture));
  return written;
}

// Has to choose the raster and quiet zone just as the writing functions do, or the description
// would not match the file. It has no fit check of its own and sets neither MissingCharacters nor
// Placement.
TRowSymbol DescribeBatchRow(const std::u16string& text, const TBatchFormat& format) {
  if (!format.Picture) {
    return RowSymbol(text, picture::PreviewRaster(text, format.Symbol), picture::kPreviewQuietZone,
                     format);
  }
  return RowSymbol(text, picture::SymbolRaster(text, format.Picture->QuietZone, format.Symbol),
                   format.Picture->QuietZone, format);
}

}  // namespace batch
