/*
 * Turns the symbol on show into a file, clipboard data, a drag or a printed page. An action first
 * makes sure that the preview holds a symbol and that its logo fits, and only then builds bytes or
 * a picture. A plain JPEG is written from FImage1; the other formats, and every code with a logo,
 * come as finished bytes from SymbolBytes or LogoCodeBytes. A save leaves its format and logo
 * width in FWrittenFormat and FWrittenLogoModules, which ReadBackWritten needs, so the read-back
 * has to follow its save before another export changes them.
 */
#include "ui/main_window/symbol_export.h"

#include <QClipboard>
#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QUrl>
#include <QWidget>

#include "batch/batch_file_path.h"
#include "batch/batch_row.h"
#include "captioned/captioned_picture.h"
#include "logo/logo_picture.h"
#include "picture/export_picture.h"
#include "picture/jpeg_file.h"
#include "picture/picture_file.h"
#include "picture/preview_raster.h"
#include "picture/symbol_picture.h"
#include "qr/byte_mode_capacity.h"
#include "text/utf8.h"
#include "ui/common/dialogs.h"
#include "ui/common/logo_qimage.h"
#include "ui/common/remembered_folders.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/checked_logo_code.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/main_window/shown_symbol.h"
#include "ui/main_window/status_line.h"
#include "ui/main_window/symbol_print.h"

namespace ui {
namespace {

// Used for the save dialog's JPEG without a logo; a batch file takes picture::kExportJpegQuality
// instead.
constexpr int kJpegQuality = 100;

// The save dialog's filters: the JPEG that "Gravar" has always written first and by default, then
// the formats of `selvarqr image`.
struct TSaveFilter {
  const QString& Filter;
  picture::TPictureFormat Format;
};

const TSaveFilter kSaveFilters[] = {
    {texts::kJpegFilter, picture::TPictureFormat::kJpeg},
    {texts::kPngFilter, picture::TPictureFormat::kPng},
    {texts::kSvgFilter, picture::TPictureFormat::kSvg},
    {texts::kPdfFilter, picture::TPictureFormat::kPdf},
};

QString SaveFilters() {
  QStringList filters;
  for (const TSaveFilter& entry : kSaveFilters) filters << entry.Filter;
  // Qt's file dialogs take several filters as one string parted by two semicolons.
  return filters.join(QStringLiteral(";;"));
}

picture::TPictureFormat FormatOfFilter(const QString& filter) {
  for (const TSaveFilter& entry : kSaveFilters) {
    if (entry.Filter == filter) return entry.Format;
  }
  // A text that matches no entry counts as JPEG, so a filter has to come back exactly as
  // SaveFilters offered it.
  return picture::TPictureFormat::kJpeg;
}

// The suffixes that name a picture format, in any case.
struct TFormatSuffix {
  const char* Suffix;
  picture::TPictureFormat Format;
};

constexpr TFormatSuffix kFormatSuffixes[] = {
    {"jpg", picture::TPictureFormat::kJpeg}, {"jpeg", picture::TPictureFormat::kJpeg},
    {"png", picture::TPictureFormat::kPng},  {"svg", picture::TPictureFormat::kSvg},
    {"pdf", picture::TPictureFormat::kPdf},
};

// A name typed with a picture suffix gets that format, whichever filter is chosen: a PNG called
// "code.jpg" would be opened as a JPEG and fail. Any other name has the filter's format (and the
// dialog has added the filter's suffix to a name without one).
picture::TPictureFormat FormatOfChoice(const TSaveChoice& choice) {
  // Only what follows the last dot counts: "code.v2.PNG" gives "PNG" and is a PNG, while "code.v2"
  // gives "v2", matches nothing and leaves the choice to the filter.
  const QString suffix = QFileInfo(choice.Path).suffix();
  for (const TFormatSuffix& entry : kFormatSuffixes) {
    if (suffix.compare(QLatin1String(entry.Suffix), Qt::CaseInsensitive) == 0) return entry.Format;
  }
  return FormatOfFilter(choice.Filter);
}

}  // namespace

TSymbolExport::TSymbolExport(TDialogs& dialogs, QWidget& window, const TShownSymbol& shown,
                             TStatusLine& status)
    : FDialogs(dialogs), FWindow(window), FShown(shown), FStatus(status) {}

void TSymbolExport::Gravar(const std::optional<TBatchFile>& batchFile) {
  if (!ShowsASymbol()) return;
  std::string writtenPath;
  // kTooLong needs no message here, as ShowsASymbol has just made the same test and would have
  // spoken; a cancelled dialog is the user's own choice. Errors other than a refused logo pass
  // through to the caller.
  switch (SaveShownSymbol(batchFile, writtenPath, files::TDurability::kBeforeRename)) {
    case TSaveResult::kWritten:
      break;
    case TSaveResult::kRefused:
      FDialogs.ShowMessage(&FWindow, FRefusal);
      return;
    case TSaveResult::kTooLong:
    case TSaveResult::kCancelled:
      return;
  }
  // A failed read-back does not remove the file: the message names it, and the panel keeps its
  // text.
  const verify::TReadBack readBack = ReadBackWritten(writtenPath, true);
  if (readBack.ReadBack && readBack.Shown) {
    FStatus.SetPanel(texts::ReadBackShownStatusText(FShown.StatusText(),
                                                    QString::fromStdString(*readBack.Shown)));
  } else if (readBack.ReadBack) {
    FStatus.SetPanel(texts::ReadBackStatusText(FShown.StatusText()));
  } else {
    FDialogs.ShowMessage(&FWindow, texts::NotReadBackText(QString::fromStdString(writtenPath),
                                                          texts::ReadBackFaultText(readBack)));
  }
}

verify::TReadBack TSymbolExport::ReadBackWritten(const std::string& path, bool checkShown) const {
  // The JPEG shows the preview's modules; the other formats the symbol with their own quiet zone.
  const picture::TRaster& raster = FShown.Raster();
  // The preview has one pixel a module, so taking its quiet zone off both sides leaves the symbol
  // alone: 21 modules for version 1, 25 for version 2.
  const int symbolModules = raster.Width - 2 * picture::kPreviewQuietZone;
  // The logo's width comes first because a code with a logo is built anew and need not be as wide
  // as the preview.
  const int pictureModules = FWrittenLogoModules != 0 ? FWrittenLogoModules
                             : FWrittenFormat == picture::TPictureFormat::kJpeg
                                 ? raster.Width
                                 : symbolModules + 2 * picture::kDefaultQuietZone;
  const std::string payload = text::EncodeUtf8(FShown.Text());
  // With the ECI mark the symbol names its character set, so there is no guess to check and
  // checkShown is dropped.
  return verify::ReadBackFile(
      path, FWrittenFormat,
      {payload, pictureModules, nullptr, checkShown && !FShown.Options().Symbol.Utf8Eci});
}

// Version 0 stands for a preview without a symbol. The message sets the text's length in UTF-8
// against the capacity at the chosen level, counted with the ECI mark when one would be written,
// since the mark takes room from the text.
bool TSymbolExport::ShowsASymbol() {
  if (picture::PreviewVersion(FShown.Raster()) != 0) return true;
  const qr::TSymbolOptions& symbol = FShown.Options().Symbol;
  FDialogs.ShowMessage(&FWindow, texts::TooLongForACodeText(
                                     text::Utf8Length(FShown.Text()),
                                     qr::MaxByteModeCapacity(
                                         symbol.Level, picture::WritesEci(FShown.Text(), symbol))));
  return false;
}

// Made to be called without Gravar too, so it repeats the version test and shows no message
// itself. writtenPath is set only once the file is written; with any other result it keeps what
// the caller put there.
TSymbolExport::TSaveResult TSymbolExport::SaveShownSymbol(
    const std::optional<TBatchFile>& batchFile, std::string& writtenPath,
    files::TDurability durability) {
  // An all-white picture would be a code that reads as nothing.
  if (picture::PreviewVersion(FShown.Raster()) == 0) return TSaveResult::kTooLong;
  // Cleared after the length test, so kTooLong can leave an older reason standing; Refusal has a
  // meaning only after kRefused.
  FRefusal.clear();
  // A logo that cannot fit is told before the save dialog asks for a name.
  if (const std::optional<QString> refusal = ShownLogoRefusal()) {
    FRefusal = *refusal;
    return TSaveResult::kRefused;
  }
  // Has to come before both ways of saving: a JPEG with neither logo nor caption writes FImage1
  // just as this leaves it.
  MakeExportPicture();
  try {
    if (!batchFile) {
      const std::optional<std::string> path = SaveToJpegfile(kJpegQuality, durability);
      if (!path) return TSaveResult::kCancelled;
      writtenPath = *path;
      return TSaveResult::kWritten;
    }
    const std::string path =
        batch::BatchFilePath(ToQString(batchFile->Folder).toStdString(), batchFile->FileName);
    // Stands before the write and gives no result, so it can stop the save only by throwing.
    batch::CheckBatchFileName(path, batchFile->FileName);
    SaveToJpegNamed(path, durability);
    writtenPath = path;
  } catch (const TLogoRefused& refused) {
    // The logo passed the first test, but its code was refused while the bytes were made. That
    // happens before the file is written, so there is no file to take back.
    FRefusal = QString::fromStdString(refused.what());
    return TSaveResult::kRefused;
  }
  return TSaveResult::kWritten;
}

std::optional<std::string> TSymbolExport::SaveToJpegfile(int compress,
                                                         files::TDurability durability) {
  const std::optional<TSaveChoice> choice = FDialogs.SaveFileAndFilter(
      &FWindow, {QString(), SaveFilters(), texts::kJpegSuffix, RememberedFolder(fuSave)});
  if (!choice) return std::nullopt;
  const std::string path = choice->Path.toStdString();
  const picture::TPictureFormat format = FormatOfChoice(*choice);
  FWrittenFormat = format;
  // Back to 0 before each save; LogoCodeBytes sets it again when there is a logo. A width left
  // from an earlier save would make ReadBackWritten expect the wrong number of modules.
  FWrittenLogoModules = 0;
  // Has to wait for the dialog, since the caption may be the chosen file's name.
  const std::string caption = CaptionFor(choice->Path);
  if (FShown.Logo().Image) {
    picture::WritePictureFile(path, LogoCodeBytes(format, caption),
                              picture::TPictureTarget::kNamedByUser, durability);
  } else if (format == picture::TPictureFormat::kJpeg) {
    AddCaption(caption);
    picture::WriteJpegFile(path, FImage1, compress, picture::TPictureTarget::kNamedByUser,
                           durability);
  } else {
    picture::WritePictureFile(path, SymbolBytes(format, caption),
                              picture::TPictureTarget::kNamedByUser, durability);
  }
  // Reached only when the write did not throw, so a folder that failed is not remembered.
  RememberFolderOf(fuSave, choice->Path);
  return path;
}

// The batch's counterpart of SaveToJpegfile: no dialog, no remembered folder, and JPEG whatever
// suffix fileName has.
void TSymbolExport::SaveToJpegNamed(const std::string& fileName, files::TDurability durability) {
  FWrittenFormat = picture::TPictureFormat::kJpeg;
  FWrittenLogoModules = 0;
  const std::string caption = CaptionFor(QString::fromStdString(fileName));
  if (FShown.Logo().Image) {
    picture::WritePictureFile(fileName, LogoCodeBytes(FWrittenFormat, caption),
                              picture::TPictureTarget::kInBatchFolder, durability);
    return;
  }
  AddCaption(caption);
  picture::WriteJpegFile(fileName, FImage1, picture::kExportJpegQuality,
                         picture::TPictureTarget::kInBatchFolder, durability);
}

void TSymbolExport::MakeExportPicture() {
  FImage1 = picture::ExportPicture(FShown.Raster(), FShown.TextLength());
}

void TSymbolExport::AddCaption(const std::string& caption) {
  if (caption.empty()) return;
  // Drawn again from the preview instead of added to FImage1, so a second call would replace the
  // caption, not stack another under it.
  FImage1 =
      captioned::CaptionedExportPicture(FShown.Raster(), FShown.TextLength(), caption).Picture;
}

std::string TSymbolExport::CaptionFor(const QString& path) const {
  switch (FShown.Options().Caption) {
    case picture::TCaptionSource::kNone:
      break;
    case picture::TCaptionSource::kFileName:
      // Drops the folder and the last suffix only: "out/code.v2.jpg" gives "code.v2".
      return QFileInfo(path).completeBaseName().toStdString();
    case picture::TCaptionSource::kText:
      // A line of the text box is a line of the caption.
      return ToQString(FShown.Text())
          .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
          .toStdString();
    case picture::TCaptionSource::kFixed:
      return FShown.Options().FixedCaption;
  }
  return {};
}

// The caller owns the result until the clipboard or a QDrag takes it. Both pictures are made
// before the object is allocated, so a refused logo throws while there is nothing to free.
QMimeData* TSymbolExport::SymbolMimeData(bool withFile) {
  // Copied or dragged, the picture's file is the drag's.
  const std::string caption = CaptionFor(texts::kDraggedFileName);
  const std::string png = SymbolBytes(picture::TPictureFormat::kPng, caption);
  const std::string svg = SymbolBytes(picture::TPictureFormat::kSvg, caption);
  auto* data = new QMimeData;
  // Decoded from the PNG just made, so the picture and the dragged file show the same pixels.
  data->setImageData(QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                      static_cast<int>(png.size()), "PNG"));
  // QByteArray copies the bytes, which it must, as svg ends with this method.
  data->setData(QStringLiteral("image/svg+xml"),
                QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  if (withFile) {
    // The file has to exist before the drag starts, because the target opens it through the URL.
    // Each drag writes the same name again, and the folder goes when FDragFolder is destroyed.
    picture::WritePictureFile(DraggedFilePath().toStdString(), png);
    data->setUrls({QUrl::fromLocalFile(DraggedFilePath())});
  }
  return data;
}

std::string TSymbolExport::SymbolBytes(picture::TPictureFormat format, const std::string& caption) {
  if (FShown.Logo().Image) return LogoCodeBytes(format, caption);
  const picture::TCodeOptions& codeOptions = FShown.Options();
  const picture::TPictureOptions options = codeOptions.PictureIn(format);
  // Without a caption, the bytes of picture::PictureBytes.
  return captioned::CaptionedPictureBytes(
             picture::SymbolRaster(FShown.Text(), options.QuietZone, codeOptions.Symbol), options,
             caption)
      .Bytes;
}

std::string TSymbolExport::LogoCodeBytes(picture::TPictureFormat format,
                                         const std::string& caption) {
  const picture::TCodeOptions& codeOptions = FShown.Options();
  logo::TLogoCode code = CheckedLogoCode(FShown.Text(), codeOptions.Symbol,
                                         codeOptions.PictureIn(format), FShown.Logo(), caption);
  // Copying and dragging come through here as well and change this width, not only saving. A
  // refused code throws above and leaves it as it was.
  FWrittenLogoModules = code.Modules.Width;
  // Bytes is a member of a local, which a plain return would copy.
  return std::move(code.Bytes);
}

// Weighs the logo against the preview's version and level without building the code. Callers rule
// out version 0 first. Passing here is not enough: CheckedLogoCode can still refuse the code
// later.
std::optional<QString> TSymbolExport::ShownLogoRefusal() const {
  const logo::TLogoChoice& choice = FShown.Logo();
  if (!choice.Image) return std::nullopt;
  return LogoRefusal(picture::PreviewVersion(FShown.Raster()), FShown.Options().Symbol.Level,
                     choice);
}

bool TSymbolExport::LogoFits() {
  const std::optional<QString> refusal = ShownLogoRefusal();
  if (refusal) FDialogs.ShowMessage(&FWindow, *refusal);
  return !refusal;
}

QString TSymbolExport::DraggedFilePath() const {
  return FDragFolder.filePath(texts::kDraggedFileName);
}

void TSymbolExport::CopySymbol() {
  if (!ShowsASymbol() || !LogoFits()) return;
  try {
    // The clipboard takes ownership of the data. If making it throws, setMimeData is never called
    // and the clipboard keeps what it had.
    QGuiApplication::clipboard()->setMimeData(SymbolMimeData(false));
  } catch (const TLogoRefused& refused) {
    FDialogs.ShowMessage(&FWindow, QString::fromStdString(refused.what()));
  }
}

void TSymbolExport::PrintSymbol() {
  if (!ShowsASymbol() || !LogoFits()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(texts::kPrintJobName);
  if (!FDialogs.ChoosePrinter(&FWindow, printer)) return;
  bool printed = false;
  try {
    printed = PrintShown(printer);
  } catch (const TLogoRefused& refused) {
    FDialogs.ShowMessage(&FWindow, QString::fromStdString(refused.what()));
    return;
  }
  // Reached after a drawing failure only: a cancelled dialog and a refused logo have already
  // returned.
  if (!printed) FDialogs.ShowError(&FWindow, texts::kPrintFailed);
}

bool TSymbolExport::PrintShown(QPrinter& printer) {
  const logo::TLogoChoice& choice = FShown.Logo();
  if (!choice.Image) return ui::PrintSymbol(printer, FShown.Raster(), kPrintedModuleMm);
  // Printed as the PNG that was read back: its modules, and the logo drawn in its box.
  const picture::TCodeOptions& codeOptions = FShown.Options();
  const picture::TPictureOptions options = codeOptions.PictureIn(picture::TPictureFormat::kPng);
  // The empty caption means that paper shows none, whatever the options say. Calling
  // CheckedLogoCode directly also leaves FWrittenLogoModules to the last save.
  const logo::TLogoCode code =
      CheckedLogoCode(FShown.Text(), codeOptions.Symbol, options, choice, {});
  const logo::TFittedLogo fitted =
      logo::FitLogo(code.Area.Box.Width, code.Area.Box.Height, choice.Image->Aspect());
  // The box is counted from the symbol's own corner, but code.Modules starts with the quiet zone,
  // so that is added. With a box at 8, a quiet zone of 4 and a fitted offset of 0.5, the logo
  // starts 12.5 modules from the left edge.
  const TPrintedLogo printedLogo{
      LogoQImage(choice.Image->Pixels),
      QRectF(code.Area.Box.Left + options.QuietZone + fitted.Left,
             code.Area.Box.Top + options.QuietZone + fitted.Top, fitted.Width, fitted.Height)};
  return ui::PrintSymbol(printer, code.Modules, kPrintedModuleMm, &printedLogo);
}

void TSymbolExport::Drag(QWidget& source) {
  if (!ShowsASymbol() || !LogoFits()) return;
  QMimeData* data = nullptr;
  try {
    data = SymbolMimeData(true);
  } catch (const TLogoRefused& refused) {
    FDialogs.ShowMessage(&FWindow, QString::fromStdString(refused.what()));
    return;
  }
  auto* drag = new QDrag(&source);
  // The drag takes ownership of data, and Qt deletes the drag itself once it is over.
  drag->setMimeData(data);
  // Copy is the only action offered, so a target is not invited to move the file out of the drag
  // folder.
  drag->exec(Qt::CopyAction);
}

}  // namespace ui
