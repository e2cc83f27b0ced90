/*
 * Fits the chosen logo into the preview in two steps. Place works on the module raster and leaves
 * a box in module units; Paint scales that box to the painted size. Place has to run again for
 * each new raster, before Paint, or the box belongs to the previous symbol.
 */
#include "ui/main_window/preview_logo.h"

#include <QPainter>

#include "logo/logo_picture.h"
#include "picture/paint_area.h"
#include "picture/preview_raster.h"
#include "ui/common/logo_qimage.h"
#include "ui/main_window/checked_logo_code.h"

namespace ui {

void TPreviewLogo::Place(picture::TRaster& modules, qr::TQRCodeLevel level,
                         const logo::TLogoChoice& choice) {
  // Reset first, so that after an early return Paint finds an empty box and draws nothing.
  FBox = QRectF();
  FRefused = false;
  const int version = picture::PreviewVersion(modules);
  if (!choice.Image || version == 0) return;
  if (LogoRefusal(version, level, choice)) {
    FRefused = true;
    return;
  }
  const logo::TLogoArea area = logo::ChosenLogoArea(version, level, choice);
  logo::ClearLogoArea(modules, picture::kPreviewQuietZone, area);
  // Converted once a logo: the preview is placed again at every keystroke.
  if (FImageOf != choice.Image) {
    FImage = LogoQImage(choice.Image->Pixels);
    // Sharing ownership keeps the compared address from being reused by another logo.
    FImageOf = choice.Image;
  }
  const logo::TFittedLogo fitted =
      logo::FitLogo(area.Box.Width, area.Box.Height, choice.Image->Aspect());
  FBox =
      QRectF(area.Box.Left + picture::kPreviewQuietZone + fitted.Left,
             area.Box.Top + picture::kPreviewQuietZone + fitted.Top, fitted.Width, fitted.Height);
}

void TPreviewLogo::Paint(QPainter& painter, const picture::TRaster& modules, QSize painted) const {
  if (FBox.isEmpty()) return;
  const picture::TSize drawn =
      picture::DrawnSize({modules.Width, modules.Height}, {painted.width(), painted.height()});
  // Pixels per module: 29 modules drawn 290 pixels wide give 10, so a box at 12, 5 wide, starts at
  // 120 and covers 50.
  const double scale = double(drawn.Width) / modules.Width;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(FBox.topLeft() * scale, FBox.size() * scale), FImage);
}

}  // namespace ui
