/*
 * Builds a box of radio buttons and keeps them in FItems in the order of items, so a position
 * there is the item's index for reading and setting alike.
 */
#include "ui/common/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace ui {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setVerticalSpacing(0);
  auto* buttons = new QButtonGroup(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(items[i], this);
    buttons->addButton(item, i);
    // Rows fill from left to right, so columns must not be 0: with 2 columns, item 3 goes to row
    // 1, column 1.
    layout->addWidget(item, i / columns, i % columns);
    FItems.push_back(item);
    connect(item, &QRadioButton::clicked, this, &TRadioGroup::Clicked);
  }
}

int TRadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  // setChecked emits toggled but not clicked, hence no Clicked; an index outside the items, -1
  // included, makes at() throw.
  Item(index)->setChecked(true);
}

}  // namespace ui
