#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

namespace ui {

// A plain drawing area whose owner paints it, like a toolkit paint box; its owner may also start
// a drag from it.
class TPaintBox : public QWidget {
 public:
  using TPaintHandler = std::function<void(QPainter&)>;

  explicit TPaintBox(QWidget* parent) : QWidget(parent) {}
  void SetPaintHandler(TPaintHandler handler) { FPaint = std::move(handler); }
  // Called once the left button, pressed on the box, has moved the platform's drag distance.
  void SetDragHandler(std::function<void()> handler) { FDrag = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TPaintHandler FPaint;
  std::function<void()> FDrag;
  QPoint FPressedAt;
  bool FPressed = false;
};

}  // namespace ui
