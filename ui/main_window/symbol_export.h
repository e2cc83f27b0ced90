#pragma once
// The shown symbol out of the window: saved as a file (and read back), copied, dragged or printed,
// with the logo and the caption "Opções do código…" chose.

#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "files/replacing_file.h"
#include "picture/picture_format.h"
#include "picture/raster.h"
#include "verify/read_back.h"

class QMimeData;
class QPrinter;
class QWidget;

namespace ui {

class TDialogs;
class TShownSymbol;
class TStatusLine;

// A batch run's file for the shown symbol: the folder chosen with "..." and the row's file name.
struct TBatchFile {
  std::u16string Folder;
  std::u16string FileName;
};

class TSymbolExport {
 public:
  // What one save of the shown symbol became.
  // kRefused: the logo does not fit or its code does not read back (Refusal says why).
  enum class TSaveResult { kWritten, kTooLong, kCancelled, kRefused };

  // Dialogs open over window; all outlive the export.
  TSymbolExport(TDialogs& dialogs, QWidget& window, const TShownSymbol& shown, TStatusLine& status);

  // "Gravar": the shown symbol written (into the save dialog's file, or batchFile) and read back
  // from the disk; the status bar says it read back, a message says why it did not. A text that
  // fits no symbol writes nothing and says why.
  void Gravar(const std::optional<TBatchFile>& batchFile);
  // "Gravar" without a message of its own: writes the shown symbol and gives the path in
  // writtenPath, flushed to the disk as durability says. A text that fits no symbol writes
  // nothing; with a logo, the code is read back before it is written, and refused (nothing
  // written) when it does not read back or the logo does not fit. Throws TExportError.
  TSaveResult SaveShownSymbol(const std::optional<TBatchFile>& batchFile, std::string& writtenPath,
                              files::TDurability durability);
  // Shows the save dialog and writes Image1 with the given JPEG quality, unless cancelled; a PNG,
  // SVG or PDF filter writes the symbol in that format instead, as `selvarqr image` does. With a
  // logo every format is the code with the logo (a JPEG's modules whole pixels), read back first.
  // Gives the path written, or nothing when cancelled. Throws TLogoRefused.
  std::optional<std::string> SaveToJpegfile(int compress, files::TDurability durability);
  // The file just written at path read back from the disk: does it give the text box's bytes?
  // checkShown: and what do readers that guess the character set show, without the ECI mark?
  verify::TReadBack ReadBackWritten(const std::string& path, bool checkShown = false) const;
  // False, after the message that says so, when the text fits no symbol: a blank picture would
  // be a code that reads as nothing.
  bool ShowsASymbol();

  // Ctrl+C and "Copiar": the symbol on the clipboard as a picture with whole-pixel modules and as
  // SVG. A text too long for a symbol puts nothing there and says why.
  void CopySymbol();
  // The print dialog, then the shown symbol on one page at its true size. A text too long for a
  // symbol prints nothing and says why.
  void PrintSymbol();
  // A drag from source: the symbol as a PNG file (and a picture). A text too long for a symbol
  // starts no drag and says why.
  void Drag(QWidget& source);
  // The symbol as the clipboard and drags give it; with a file, the PNG is also written into the
  // drag folder and named by a file URL.
  QMimeData* SymbolMimeData(bool withFile);
  // The PNG file of the last drag.
  QString DraggedFilePath() const;
  // The picture of the last export, as it was written.
  const picture::TRaster& Image1() const { return FImage1; }
  // Why the last save was refused (kRefused).
  const QString& Refusal() const { return FRefusal; }

 private:
  void MakeExportPicture();
  void SaveToJpegNamed(const std::string& fileName, files::TDurability durability);
  // The caption "Legenda" puts under the shown symbol's picture written into the file at path
  // (UTF-8; empty: none).
  std::string CaptionFor(const QString& path) const;
  // Image1 with caption under it (none: unchanged).
  void AddCaption(const std::string& caption);
  // The shown symbol in format, with the options, the logo and caption. Throws TLogoRefused.
  std::string SymbolBytes(picture::TPictureFormat format, const std::string& caption);
  // The shown code with its logo and caption in format, read back. Throws TLogoRefused.
  std::string LogoCodeBytes(picture::TPictureFormat format, const std::string& caption);
  // Why the shown symbol's logo does not fit it; nothing without a logo or when it fits.
  std::optional<QString> ShownLogoRefusal() const;
  // False, after the message that says why, when the shown symbol has a logo that does not fit.
  bool LogoFits();
  // The shown symbol as the printer draws it, with its logo.
  bool PrintShown(QPrinter& printer);

  TDialogs& FDialogs;
  QWidget& FWindow;
  const TShownSymbol& FShown;
  TStatusLine& FStatus;
  QTemporaryDir FDragFolder;
  picture::TRaster FImage1;
  // The format of the last file written.
  picture::TPictureFormat FWrittenFormat = picture::TPictureFormat::kJpeg;
  // The modules across the last file written with a logo (0: none had one).
  int FWrittenLogoModules = 0;
  QString FRefusal;
};

}  // namespace ui
