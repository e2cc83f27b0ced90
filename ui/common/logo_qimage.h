#pragma once
// A logo's pixels as Qt draws them: the options dialog's small preview, the main window's preview
// and the printed symbol.

#include <QImage>
#include <QString>

#include "logo/logo_image.h"

namespace ui {

// The logo's pixels (straight RGBA) as a QImage of their own.
QImage LogoQImage(const logo::TRgbaImage& pixels);

// The message of a logo file that cannot be used (not a PNG, JPEG or SVG that decodes, or gone).
QString LogoUnusableText(const QString& path);

}  // namespace ui
