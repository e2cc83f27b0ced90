/*
 * Shows one page of fields for each content kind and turns what was entered into finished content.
 * One index links the parts: a kind's place in content::ContentKinds() is also its item in cbTipo,
 * its page in FPages and its map in FEditors. On accept, Choice collects the values of the current
 * page and BuildContentChoice tries to build them. Success leaves the result in FBuilt and closes
 * the dialog; a refusal keeps it open and shows the reason.
 */
#include "ui/common/content_assistant_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <array>
#include <string_view>

#include "ui/common/object_name.h"

namespace ui {
namespace {

// Every text of the dialog.
const QString kTitle = QStringLiteral("Assistente de conteúdo");
const QString kKindLabel = QStringLiteral("&Tipo:");
const QString kInsert = QStringLiteral("&Inserir");
const QString kCancel = QStringLiteral("Cancelar");
const QString kRefusedField = QStringLiteral("Campo \"%1\": %2.");
const QString kRefused = QStringLiteral("%1.");
const QString kHint = QStringLiteral("O texto feito substitui o de \"Texto a codificar\".");

struct TSecurityItem {
  QString Caption;
  std::string_view Value;
};

// The list box shows the captions in this order, and ValueOf finds the value by the item's index,
// so the order here binds both.
const std::array<TSecurityItem, 3> kSecurityItems = {{
    {QStringLiteral("WPA/WPA2/WPA3"), "wpa"},
    {QStringLiteral("WEP"), "wep"},
    {QStringLiteral("Sem palavra-passe"), "none"},
}};

constexpr int kEditorWidth = 280;
constexpr int kLongTextHeight = 60;

// Passes the size along, because a string_view need not end with a NUL.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

}  // namespace

// Returns nullopt in two cases: an unknown kind leaves refusal untouched, while a TContentError
// fills in its field and text. Other exceptions pass through to the caller.
std::optional<content::TBuiltContent> BuildContentChoice(const TContentChoice& choice,
                                                         TContentRefusal& refusal) {
  const content::TContentKind* kind = content::FindContentKind(choice.Kind);
  if (kind == nullptr) return std::nullopt;
  try {
    return kind->Build(choice.Values);
  } catch (const content::TContentError& error) {
    const content::TContentField* field = content::FindField(*kind, error.Field());
    const QString reason = QString::fromStdString(error.Portuguese());
    refusal.Field = error.Field();
    // An error that names no field of this kind has no caption to lead with, so the reason becomes
    // a sentence of its own, with its first letter raised.
    refusal.Text = field ? kRefusedField.arg(FromUtf8(field->Caption), reason)
                         : kRefused.arg(reason.left(1).toUpper() + reason.mid(1));
    return std::nullopt;
  }
}

TContentAssistantDialog::TContentAssistantDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(kTitle);
  cbTipo = new QComboBox(this);
  Name(cbTipo, "cbTipo");
  FPages = new QStackedWidget(this);
  for (const content::TContentKind& kind : content::ContentKinds()) {
    cbTipo->addItem(FromUtf8(kind.Caption));
    FPages->addWidget(MakePage(kind));
  }
  connect(cbTipo, &QComboBox::currentIndexChanged, this, &TContentAssistantDialog::ShowPage);
  auto* kindRow = new QFormLayout;
  auto* kindLabel = new QLabel(kKindLabel, this);
  kindLabel->setBuddy(cbTipo);
  kindRow->addRow(kindLabel, cbTipo);
  lRecusa = new QLabel(this);
  lRecusa->setWordWrap(true);
  lRecusa->setStyleSheet(QStringLiteral("color: #B00020"));
  Name(lRecusa, "lRecusa");
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* insert = buttons->addButton(kInsert, QDialogButtonBox::AcceptRole);
  Name(insert, "bInserir");
  insert->setDefault(true);
  buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
  // accept is virtual, so this connection runs the override below, which may keep the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(kindRow);
  layout->addWidget(FPages);
  layout->addWidget(new QLabel(kHint, this));
  layout->addWidget(lRecusa);
  layout->addWidget(buttons);
  // Called by hand because the first addItem made index 0 current before the signal was connected.
  // It must come after lRecusa is made, as ShowPage clears that label.
  ShowPage(0);
}

void TContentAssistantDialog::ShowPage(int index) {
  // Only the page shown counts for the size, so that a kind of few fields gets a small dialog.
  for (int i = 0; i < FPages->count(); ++i) {
    FPages->widget(i)->setSizePolicy(i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                     i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  }
  FPages->setCurrentIndex(index);
  // The refusal spoke of the page just left. It is cleared before adjustSize so that its text
  // takes no room in the new size.
  lRecusa->clear();
  adjustSize();
}

QWidget* TContentAssistantDialog::MakePage(const content::TContentKind& kind) {
  auto* page = new QWidget(FPages);
  auto* form = new QFormLayout(page);
  // Adds this kind's map at the end, so MakePage has to run once for each kind, in the order of
  // ContentKinds().
  auto& editors = FEditors.emplace_back();
  for (const content::TContentField& field : kind.Fields) {
    const std::string name = "e_" + std::string(kind.Name) + "_" + std::string(field.Name);
    QWidget* editor = MakeEditor(field, name);
    editor->setParent(page);
    editors.emplace(std::string(field.Name), editor);
    // A check box carries its caption itself, so the label column stays empty.
    if (field.Kind == content::TFieldKind::kFlag) {
      form->addRow(QString(), editor);
    } else {
      form->addRow(FromUtf8(field.Caption) + QStringLiteral(":"), editor);
    }
  }
  return page;
}

// The editor is returned without a parent, and MakePage gives it the page that will own it. The
// widget class made for a field kind must match the cast in ValueOf, so a new field kind needs a
// branch in both.
QWidget* TContentAssistantDialog::MakeEditor(const content::TContentField& field,
                                             const std::string& objectName) {
  QWidget* editor = nullptr;
  switch (field.Kind) {
    case content::TFieldKind::kText:
      editor = new QLineEdit;
      break;
    case content::TFieldKind::kLongText: {
      auto* box = new QPlainTextEdit;
      // Tab moves on to the next field instead of writing a tab character into the text.
      box->setTabChangesFocus(true);
      box->setFixedHeight(kLongTextHeight);
      editor = box;
      break;
    }
    case content::TFieldKind::kFlag:
      editor = new QCheckBox(FromUtf8(field.Caption));
      break;
    case content::TFieldKind::kSecurity: {
      auto* list = new QComboBox;
      for (const TSecurityItem& item : kSecurityItems) list->addItem(item.Caption);
      editor = list;
      break;
    }
  }
  editor->setMinimumWidth(kEditorWidth);
  editor->setObjectName(QString::fromStdString(objectName));
  return editor;
}

// The casts rest on MakeEditor having made that class for the same field kind; nothing checks this
// at run time.
std::string TContentAssistantDialog::ValueOf(const QWidget* editor,
                                             const content::TContentField& field) {
  switch (field.Kind) {
    case content::TFieldKind::kText:
      return ToUtf8(static_cast<const QLineEdit*>(editor)->text());
    case content::TFieldKind::kLongText:
      return ToUtf8(static_cast<const QPlainTextEdit*>(editor)->toPlainText());
    case content::TFieldKind::kFlag:
      return static_cast<const QCheckBox*>(editor)->isChecked() ? "yes" : "";
    case content::TFieldKind::kSecurity:
      break;
  }
  const int index = static_cast<const QComboBox*>(editor)->currentIndex();
  // An index of -1, with no item selected, counts as the first item, "wpa".
  return std::string(kSecurityItems[static_cast<std::size_t>(std::max(index, 0))].Value);
}

// Each field of the kind gets an entry, even when its value is empty. The result of find is used
// unchecked because MakePage stored an editor under each of these names.
TContentChoice TContentAssistantDialog::Choice() const {
  const std::size_t index = static_cast<std::size_t>(cbTipo->currentIndex());
  const content::TContentKind& kind = content::ContentKinds()[index];
  TContentChoice choice{std::string(kind.Name), {}};
  for (const content::TContentField& field : kind.Fields) {
    choice.Values[std::string(field.Name)] =
        ValueOf(FEditors[index].find(field.Name)->second, field);
  }
  return choice;
}

void TContentAssistantDialog::accept() {
  TContentRefusal refusal;
  // Overwritten at each attempt, so a refused one leaves FBuilt empty.
  FBuilt = BuildContentChoice(Choice(), refusal);
  if (FBuilt) {
    QDialog::accept();
    return;
  }
  lRecusa->setText(refusal.Text);
  // The field the refusal names takes the focus, so that it can be mended at once.
  const auto& editors = FEditors[static_cast<std::size_t>(cbTipo->currentIndex())];
  // A refusal that names no field of this page leaves the focus where it is.
  if (const auto found = editors.find(refusal.Field); found != editors.end()) {
    found->second->setFocus();
  }
}

}  // namespace ui
