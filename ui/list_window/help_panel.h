#pragma once
// The list window's help panel: fixed texts and pictures in two columns and its "OK" button.

#include <QFrame>

class QPushButton;

namespace ui {

class THelpPanel : public QFrame {
  Q_OBJECT

 public:
  explicit THelpPanel(QWidget* parent);

  QPushButton* bFechar;
};

}  // namespace ui
