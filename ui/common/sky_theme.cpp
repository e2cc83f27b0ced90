/*
 * Puts one fixed look on the whole application: the Fusion style first, then a palette built from
 * the constants below. The palette is reached only when the style could be made, so a failed call
 * changes nothing.
 */
#include "ui/common/sky_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace ui {
namespace {

// Sky: pale blue chrome around white work areas.
constexpr QRgb kSkyWindow = 0xDCEBFA;
constexpr QRgb kSkyButton = 0xC8DFF7;
constexpr QRgb kSkyHighlight = 0x3D8EE0;
constexpr QRgb kSkyText = 0x10263D;
constexpr QRgb kSkyDisabledText = 0x8CA0B4;
constexpr QRgb kWhite = 0xFFFFFF;

}  // namespace

bool ApplySkyTheme(QApplication& application) {
  QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
  if (style == nullptr) return false;
  application.setStyle(style);

  QPalette palette;
  palette.setColor(QPalette::Window, QColor(kSkyWindow));
  palette.setColor(QPalette::Button, QColor(kSkyButton));
  palette.setColor(QPalette::Base, QColor(kWhite));
  palette.setColor(QPalette::AlternateBase, QColor(kSkyWindow));
  palette.setColor(QPalette::Highlight, QColor(kSkyHighlight));
  palette.setColor(QPalette::HighlightedText, QColor(kWhite));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(role, QColor(kSkyText));
    // The call above sets the role for every colour group, the disabled one included, so this
    // override has to come after it.
    palette.setColor(QPalette::Disabled, role, QColor(kSkyDisabledText));
  }
  application.setPalette(palette);
  return true;
}

}  // namespace ui
