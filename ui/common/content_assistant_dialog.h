#pragma once
// "Assistente…": a kind of content (Wi-Fi network, contact, e-mail, phone, SMS, place, SEPA
// transfer) and its fields, in Portuguese. "Inserir" makes the text with the content builders;
// a value they refuse is told in the dialog, naming its field, which gets the focus, and the
// dialog stays open.

#include <QDialog>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/built_content.h"
#include "content/content_error.h"
#include "content/content_kinds.h"

class QComboBox;
class QLabel;
class QStackedWidget;

namespace ui {

// What the assistant was given when "Inserir" was pressed: the kind's name and the fields' values.
struct TContentChoice {
  std::string Kind;  // "wifi"
  content::TFieldValues Values;
};

// Why a choice was refused: the field named, and the text the dialog shows ('Campo "IBAN": ...').
struct TContentRefusal {
  std::string Field;
  QString Text;
};

// The content of choice, or nullopt with the reason in refusal.
std::optional<content::TBuiltContent> BuildContentChoice(const TContentChoice& choice,
                                                         TContentRefusal& refusal);

class TContentAssistantDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TContentAssistantDialog(QWidget* parent = nullptr);

  // The content made when "Inserir" was accepted.
  const std::optional<content::TBuiltContent>& Built() const { return FBuilt; }
  // The kind shown and the values typed in its fields.
  TContentChoice Choice() const;

  void accept() override;

 private:
  void ShowPage(int index);
  QWidget* MakePage(const content::TContentKind& kind);
  QWidget* MakeEditor(const content::TContentField& field, const std::string& objectName);
  static std::string ValueOf(const QWidget* editor, const content::TContentField& field);

  QComboBox* cbTipo = nullptr;
  QStackedWidget* FPages = nullptr;
  QLabel* lRecusa = nullptr;
  // For each kind, in order: each field's editor by the field's name.
  std::vector<std::map<std::string, QWidget*, std::less<>>> FEditors;
  std::optional<content::TBuiltContent> FBuilt;
};

}  // namespace ui
