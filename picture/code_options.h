#pragma once
// The one set of symbol and picture options the window keeps: what "Opções do código" chooses and
// the preview, "Gravar", the clipboard, the drag and the batch run all use. Its defaults are the
// described program's: level L, no ECI, black on white, and the picture sizes of
// `selvarqr image`, no logo and no caption.

#include <optional>
#include <string>

#include "picture/colour.h"
#include "picture/picture_format.h"
#include "picture/symbol_picture.h"
#include "qr/qr_code_symbol.h"

namespace picture {

// What "Legenda" puts under the pictures of "Gravar", the clipboard, the drag and the batch run.
enum class TCaptionSource {
  kNone,      // no caption: the pictures as they have always been
  kFileName,  // the name of the file the picture goes into, without its folder and suffix
  kText,      // the code's text
  kFixed,     // FixedCaption
};

struct TCodeOptions {
  qr::TSymbolOptions Symbol;
  int QuietZone = kDefaultQuietZone;        // PNG, SVG and PDF
  int ModulePixels = kDefaultModulePixels;  // PNG
  double ModuleMm = kDefaultModuleMm;       // SVG and PDF
  TColour Dark = kBlack;                    // PNG, SVG and PDF
  TColour Light = kWhite;
  // A logo in the centre of every code: its file (UTF-8; empty: none) and its longer side as a
  // share of the symbol's width (nothing: the largest that fits).
  std::string LogoFile;
  std::optional<double> LogoShare;
  // Whether Symbol.Level is one the user chose: a code with a logo is otherwise drawn at level H,
  // as `selvarqr` draws one without --level.
  bool LevelChosen = false;
  TCaptionSource Caption = TCaptionSource::kNone;
  std::string FixedCaption;  // UTF-8, with TCaptionSource::kFixed

  bool operator==(const TCodeOptions&) const = default;

  // The options of a picture in format; a JPEG keeps black on white.
  TPictureOptions PictureIn(TPictureFormat format) const {
    TPictureOptions options;
    options.Format = format;
    options.QuietZone = QuietZone;
    options.ModulePixels = ModulePixels;
    options.ModuleMm = ModuleMm;
    if (format != TPictureFormat::kJpeg) {
      options.Dark = Dark;
      options.Light = Light;
    }
    return options;
  }
};

}  // namespace picture
