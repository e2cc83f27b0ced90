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
#include "picture/export_picture.h"
#include "picture/jpeg_file.h"
#include "picture/picture_file.h"
#include "picture/preview_raster.h"
#include "picture/symbol_picture.h"
#include "qr/byte_mode_capacity.h"
#include "text/utf8.h"
#include "ui/common/dialogs.h"
#include "ui/common/remembered_folders.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/main_window/shown_symbol.h"
#include "ui/main_window/status_line.h"
#include "ui/main_window/symbol_print.h"

namespace ui {
namespace {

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
  return filters.join(QStringLiteral(";;"));
}

picture::TPictureFormat FormatOfFilter(const QString& filter) {
  for (const TSaveFilter& entry : kSaveFilters) {
    if (entry.Filter == filter) return entry.Format;
  }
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
  if (SaveShownSymbol(batchFile, writtenPath, files::TDurability::kBeforeRename) !=
      TSaveResult::kWritten) {
    return;
  }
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
  const int symbolModules = raster.Width - 2 * picture::kPreviewQuietZone;
  const int pictureModules = FWrittenFormat == picture::TPictureFormat::kJpeg
                                 ? raster.Width
                                 : symbolModules + 2 * picture::kDefaultQuietZone;
  const std::string payload = text::EncodeUtf8(FShown.Text());
  return verify::ReadBackFile(
      path, FWrittenFormat,
      {payload, pictureModules, nullptr, checkShown && !FShown.Options().Symbol.Utf8Eci});
}

bool TSymbolExport::ShowsASymbol() {
  if (picture::PreviewVersion(FShown.Raster()) != 0) return true;
  const qr::TSymbolOptions& symbol = FShown.Options().Symbol;
  FDialogs.ShowMessage(&FWindow, texts::TooLongForACodeText(
                                     text::Utf8Length(FShown.Text()),
                                     qr::MaxByteModeCapacity(
                                         symbol.Level, picture::WritesEci(FShown.Text(), symbol))));
  return false;
}

TSymbolExport::TSaveResult TSymbolExport::SaveShownSymbol(
    const std::optional<TBatchFile>& batchFile, std::string& writtenPath,
    files::TDurability durability) {
  // An all-white picture would be a code that reads as nothing.
  if (picture::PreviewVersion(FShown.Raster()) == 0) return TSaveResult::kTooLong;
  MakeExportPicture();
  if (!batchFile) {
    const std::optional<std::string> path = SaveToJpegfile(kJpegQuality, durability);
    if (!path) return TSaveResult::kCancelled;
    writtenPath = *path;
    return TSaveResult::kWritten;
  }
  const std::string path =
      batch::BatchFilePath(ToQString(batchFile->Folder).toStdString(), batchFile->FileName);
  batch::CheckBatchFileName(path, batchFile->FileName);
  SaveToJpegNamed(path, durability);
  writtenPath = path;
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
  if (format == picture::TPictureFormat::kJpeg) {
    picture::WriteJpegFile(path, FImage1, compress, picture::TPictureTarget::kNamedByUser,
                           durability);
  } else {
    picture::WritePictureFile(path, SymbolBytes(format), picture::TPictureTarget::kNamedByUser,
                              durability);
  }
  RememberFolderOf(fuSave, choice->Path);
  return path;
}

void TSymbolExport::SaveToJpegNamed(const std::string& fileName, files::TDurability durability) {
  FWrittenFormat = picture::TPictureFormat::kJpeg;
  picture::WriteJpegFile(fileName, FImage1, picture::kExportJpegQuality,
                         picture::TPictureTarget::kInBatchFolder, durability);
}

void TSymbolExport::MakeExportPicture() {
  FImage1 = picture::ExportPicture(FShown.Raster(), FShown.TextLength());
}

QMimeData* TSymbolExport::SymbolMimeData(bool withFile) {
  const std::string png = SymbolBytes(picture::TPictureFormat::kPng);
  const std::string svg = SymbolBytes(picture::TPictureFormat::kSvg);
  auto* data = new QMimeData;
  data->setImageData(QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                      static_cast<int>(png.size()), "PNG"));
  data->setData(QStringLiteral("image/svg+xml"),
                QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  if (withFile) {
    picture::WritePictureFile(DraggedFilePath().toStdString(), png);
    data->setUrls({QUrl::fromLocalFile(DraggedFilePath())});
  }
  return data;
}

std::string TSymbolExport::SymbolBytes(picture::TPictureFormat format) const {
  const picture::TCodeOptions& codeOptions = FShown.Options();
  const picture::TPictureOptions options = codeOptions.PictureIn(format);
  return picture::PictureBytes(
      picture::SymbolRaster(FShown.Text(), options.QuietZone, codeOptions.Symbol), options);
}

QString TSymbolExport::DraggedFilePath() const {
  return FDragFolder.filePath(texts::kDraggedFileName);
}

void TSymbolExport::CopySymbol() {
  if (!ShowsASymbol()) return;
  QGuiApplication::clipboard()->setMimeData(SymbolMimeData(false));
}

void TSymbolExport::PrintSymbol() {
  if (!ShowsASymbol()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(texts::kPrintJobName);
  if (!FDialogs.ChoosePrinter(&FWindow, printer)) return;
  if (!ui::PrintSymbol(printer, FShown.Raster(), kPrintedModuleMm)) {
    FDialogs.ShowError(&FWindow, texts::kPrintFailed);
  }
}

void TSymbolExport::Drag(QWidget& source) {
  if (!ShowsASymbol()) return;
  auto* drag = new QDrag(&source);
  drag->setMimeData(SymbolMimeData(true));
  drag->exec(Qt::CopyAction);
}

}  // namespace ui
