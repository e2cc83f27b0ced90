#pragma once
// The logo on the preview: its area cleared in the shown modules and the picture drawn over it at
// the preview's scale, or, when it does not fit the shown code, the modules left whole.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <memory>

#include "logo/logo_code.h"
#include "picture/raster.h"
#include "qr/qr_code_symbol.h"

class QPainter;

namespace ui {

class TPreviewLogo {
 public:
  // Clears choice's area in modules (the preview raster of a symbol at level, its quiet zone
  // included) and keeps where the logo goes; a logo that does not fit leaves modules whole and is
  // Refused(). Without a logo, or without a symbol, nothing is placed.
  void Place(picture::TRaster& modules, qr::TQRCodeLevel level, const logo::TLogoChoice& choice);
  bool Refused() const { return FRefused; }
  // Draws the logo placed over modules as painted into a box of painted's size.
  void Paint(QPainter& painter, const picture::TRaster& modules, QSize painted) const;

 private:
  QImage FImage;
  std::shared_ptr<const logo::TLogoImage> FImageOf;  // the logo FImage shows
  QRectF FBox;  // in modules of the preview raster; empty: no logo shown
  bool FRefused = false;
};

}  // namespace ui
