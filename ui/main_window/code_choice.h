#pragma once
// "Opções do código…" and "Assistente…": the code's options as the user chose them (remembered
// between runs), and the texts the content assistant makes.

#include <optional>
#include <string>

#include "picture/code_options.h"

class QWidget;

namespace ui {

class TDialogs;

class TCodeChoice {
 public:
  // Starts with the remembered options; dialogs open over window. Both outlive the choice.
  TCodeChoice(TDialogs& dialogs, QWidget& window);

  const picture::TCodeOptions& Options() const { return FOptions; }
  // The options dialog, asked again while its colours break a rule (a message says which); what
  // it gives is remembered. True when the options were chosen (not cancelled).
  bool ChooseOptions();
  // The text made in the content assistant (CR LF line breaks), nothing when cancelled. A level
  // lower than the content asks for (M for a SEPA transfer) is raised to it and remembered, and
  // raised says so.
  std::optional<std::u16string> AssistantText(bool& raised);

 private:
  TDialogs& FDialogs;
  QWidget& FWindow;
  picture::TCodeOptions FOptions;
};

}  // namespace ui
