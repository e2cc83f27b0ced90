#include "ui/main_window/paint_box.h"

#include <QPainter>

namespace ui {

void TPaintBox::paintEvent(QPaintEvent*) {
  if (!FPaint) return;
  QPainter painter(this);
  FPaint(painter);
}

}  // namespace ui
