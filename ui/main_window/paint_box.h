#pragma once

#include <QWidget>
#include <functional>

namespace ui {

// A plain drawing area whose owner paints it, like a toolkit paint box.
class TPaintBox : public QWidget {
 public:
  using TPaintHandler = std::function<void(QPainter&)>;

  explicit TPaintBox(QWidget* parent) : QWidget(parent) {}
  void SetPaintHandler(TPaintHandler handler) { FPaint = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPaintHandler FPaint;
};

}  // namespace ui
