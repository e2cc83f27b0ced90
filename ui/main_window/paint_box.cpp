/*
 * Leaves the painting to the owner's handler and turns a left press followed by a long enough move
 * into one call of the drag handler.
 */
#include "ui/main_window/paint_box.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

void TPaintBox::paintEvent(QPaintEvent*) {
  if (!FPaint) return;
  QPainter painter(this);
  FPaint(painter);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  FPressed = event->button() == Qt::LeftButton;
  FPressedAt = event->position().toPoint();
  QWidget::mousePressEvent(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
  const bool far = (event->position().toPoint() - FPressedAt).manhattanLength() >=
                   QApplication::startDragDistance();
  if (FPressed && (event->buttons() & Qt::LeftButton) && far && FDrag) {
    // Cleared before the call, so later moves of the same press start no second drag, even while
    // FDrag runs.
    FPressed = false;
    FDrag();
  }
  QWidget::mouseMoveEvent(event);
}

}  // namespace ui
