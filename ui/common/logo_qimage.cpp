/*
 * Makes a Qt image from decoded logo pixels and words the message for an unusable logo.
 */
#include "ui/common/logo_qimage.h"

namespace ui {

QImage LogoQImage(const logo::TRgbaImage& pixels) {
  // This QImage only borrows the buffer; copy() gives the result its own memory.
  return QImage(pixels.Rgba.data(), pixels.Width, pixels.Height,
                static_cast<qsizetype>(pixels.Width) * 4, QImage::Format_RGBA8888)
      .copy();
}

QString LogoUnusableText(const QString& path) {
  return QStringLiteral("Não foi possível usar o logótipo \"") + path +
         QStringLiteral(
             "\": o ficheiro não existe ou não é uma imagem PNG, JPEG ou SVG que se consiga ler.");
}

}  // namespace ui
