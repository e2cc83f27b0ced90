#pragma once
// A captioned group of radio buttons laid out in columns, read and set by item index.

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;

namespace ui {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

  // -1 when no item is selected.
  int ItemIndex() const;
  // Selects the item without emitting Clicked, as a program-made change.
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return FItems.at(static_cast<std::size_t>(index)); }

 signals:
  // The user clicked an item.
  void Clicked();

 private:
  std::vector<QRadioButton*> FItems;
};

}  // namespace ui
