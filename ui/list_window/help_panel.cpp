/*
 * Builds a fixed help page in two columns, explaining the list's buttons, the import format and
 * the options. The helper functions make labels and layouts without a parent; these get their
 * owner when the constructor puts the finished columns into the panel's layout. Whatever a helper
 * makes must therefore end up in a layout, or nothing would delete it.
 */
#include "ui/list_window/help_panel.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "ui/common/object_name.h"
#include "ui/common/radio_group.h"
#include "ui/list_window/list_icons.h"
#include "ui/list_window/list_window_texts.h"

namespace ui {
namespace {

constexpr QRgb kMaroon = 0x800000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kTeal = 0x008080;
constexpr int kIconSide = 24;
constexpr int kNotePointSize = 10;
constexpr int kLeftColumnWidth = 318;

// How a label departs from the look it would have anyway. The defaults change nothing, so a plain
// text needs no look at all.
struct TLook {
  std::optional<QRgb> colour;
  bool bold = false;
  int pointSize = 0;  // 0: the panel's own
};

QLabel* MakeLabel(const QString& text, const TLook& look = {}) {
  auto* label = new QLabel(text);
  // Without this, QLabel guesses the format and could take a text with angle brackets for rich
  // text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  if (look.colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(*look.colour));
    label->setPalette(palette);
  }
  // The font is set only when something differs; other labels keep the one they inherit.
  if (look.bold || look.pointSize > 0) {
    QFont font = label->font();
    font.setBold(look.bold);
    // QFont accepts only sizes above zero, so the 0 that stands for the panel's own size must not
    // get here.
    if (look.pointSize > 0) font.setPointSize(look.pointSize);
    label->setFont(font);
  }
  return label;
}

QLayout* IconRow(TListIcon icon, const QString& text) {
  auto* row = new QHBoxLayout;
  auto* picture = new QLabel;
  picture->setPixmap(ListIcon(icon).pixmap(kIconSide, kIconSide));
  // A pixmap can come out smaller than asked for; the fixed square still starts the texts of all
  // icon rows at the same left edge.
  picture->setFixedSize(kIconSide, kIconSide);
  row->addWidget(picture, 0, Qt::AlignTop);
  row->addWidget(MakeLabel(text), 1);
  return row;
}

// Labels side by side with no stretch between them, as in "[ficheiro][separador][texto]".
QLayout* PartsRow(std::initializer_list<std::pair<QString, QRgb>> parts) {
  auto* row = new QHBoxLayout;
  row->setSpacing(3);
  for (const auto& [text, colour] : parts) {
    QLabel* label = MakeLabel(text, {colour, true});
    // MakeLabel turns wrapping on, which would let a part break over two lines when the row is
    // narrow.
    label->setWordWrap(false);
    row->addWidget(label);
  }
  // Takes up the spare width, so that the parts stay together on the left.
  row->addStretch();
  return row;
}

// Bold headings in one column with their texts beside them, aligned.
QLayout* HeadingRows(std::initializer_list<std::pair<QString, QString>> rows) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  int at = 0;
  for (const auto& [heading, text] : rows) {
    QLabel* headingLabel = MakeLabel(heading, {{}, true});
    headingLabel->setWordWrap(false);
    grid->addWidget(headingLabel, at, 0, Qt::AlignTop);
    grid->addWidget(MakeLabel(text), at, 1);
    ++at;
  }
  // Only the texts take the spare width; the heading column stays as wide as its widest heading.
  grid->setColumnStretch(1, 1);
  return grid;
}

// A group that only shows its items: no item selected, none can be clicked or focused.
TRadioGroup* DisplayOnlyGroup(const QString& caption, const QStringList& items, int columns) {
  auto* group = new TRadioGroup(caption, items, columns, nullptr);
  for (int i = 0; i < items.size(); ++i) {
    // Used instead of disabling the items, which would draw them greyed. Mouse events go past the
    // item to what lies beneath it, and the focus policy keeps the Tab key out.
    group->Item(i)->setAttribute(Qt::WA_TransparentForMouseEvents);
    group->Item(i)->setFocusPolicy(Qt::NoFocus);
  }
  return group;
}

QLayout* LeftColumn() {
  namespace t = list_texts;
  auto* column = new QVBoxLayout;
  column->addLayout(IconRow(liImport, t::kHelpImport));
  column->addWidget(MakeLabel(t::kHelpFileFormat));
  column->addLayout(PartsRow({{t::kHelpFileNamePart, kMaroon},
                              {t::kHelpSeparatorPart, kBlue},
                              {t::kHelpTextPart, kMaroon}}));
  column->addWidget(MakeLabel(t::kHelpExamples));
  column->addLayout(PartsRow({{t::kHelpExampleFileName1, kMaroon},
                              {t::kHelpExampleSeparator, kBlue},
                              {t::kHelpExampleText1, kMaroon}}));
  column->addLayout(PartsRow({{t::kHelpExampleFileName2, kMaroon},
                              {t::kHelpExampleSeparator, kBlue},
                              {t::kHelpExampleText2, kMaroon}}));
  column->addSpacing(6);
  column->addLayout(IconRow(liExport, t::kHelpExport));
  column->addLayout(IconRow(liClearAll, t::kHelpClear));
  column->addLayout(IconRow(liGoToStart, t::kHelpGoToStart));
  column->addLayout(IconRow(liClose, t::kHelpClose));
  // Spare height goes here, which holds the note at the foot of the column.
  column->addStretch();
  column->addWidget(MakeLabel(t::kHelpLineBreakNote, {kTeal, true, kNotePointSize}));
  return column;
}

// The button is made by the constructor, which keeps it as a member; this function only gives it
// its place under the texts.
QLayout* RightColumn(QPushButton* ok) {
  namespace t = list_texts;
  auto* column = new QVBoxLayout;
  column->addLayout(HeadingRows({{t::kHelpMarkHeading, t::kHelpMark},
                                 {t::kHelpFileNameHeading, t::kHelpFileName},
                                 {t::kHelpTextHeading, t::kHelpText}}));
  column->addSpacing(4);
  column->addWidget(DisplayOnlyGroup(t::kHelpSeparatorsCaption, t::kHelpSeparatorItems, 3));
  column->addWidget(MakeLabel(t::kHelpSeparators));
  column->addSpacing(4);
  TRadioGroup* importMode = DisplayOnlyGroup(t::kImportModeCaption, t::kHelpImportModeItems, 2);
  importMode->setToolTip(t::kHelpImportModeHint);
  column->addWidget(importMode);
  column->addWidget(MakeLabel(t::kHelpImportMode));
  column->addStretch();
  column->addWidget(ok, 0, Qt::AlignRight);
  return column;
}

}  // namespace

THelpPanel::THelpPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  // A child widget does not paint a background of its own unless asked to. The fill uses the
  // palette's Window colour, made white below.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  bFechar = new QPushButton(list_texts::kHelpOk);
  Name(bFechar, "bFechar");
  // Enter in the window must not press it: the dialog would take it as its default button.
  bFechar->setAutoDefault(false);

  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(10, 10, 10, 10);
  columns->setSpacing(16);
  QLayout* left = LeftColumn();
  // A layout cannot be given a fixed width, so the left column sits in a widget that can. The
  // right column, added with stretch 1, takes the rest of the panel.
  auto* leftHolder = new QWidget;
  leftHolder->setLayout(left);
  leftHolder->setFixedWidth(kLeftColumnWidth);
  // As the top layout of its holder, the column would get the style's margins, while the right
  // column, nested in another layout, has none. Zero keeps the two level at the top.
  left->setContentsMargins(0, 0, 0, 0);
  columns->addWidget(leftHolder);
  columns->addLayout(RightColumn(bFechar), 1);
}

}  // namespace ui
