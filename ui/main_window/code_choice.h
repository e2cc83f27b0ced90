#pragma once
// "Opções do código…" and "Assistente…": the code's options as the user chose them (remembered
// between runs) with the logo's file read once, the texts the content assistant makes, and the
// level a text asks for (a SEPA transfer made by the assistant is drawn at level M, that text
// only; one typed at a lower level is told; a logo draws at H unless a level was chosen).

#include <optional>
#include <string>

#include "logo/logo_code.h"
#include "picture/code_options.h"

class QWidget;

namespace ui {

class TDialogs;

class TCodeChoice {
 public:
  // Starts with the remembered options; dialogs open over window. Both outlive the choice. A
  // remembered logo whose file is gone or no longer reads is dropped, with a message.
  TCodeChoice(TDialogs& dialogs, QWidget& window);

  const picture::TCodeOptions& Options() const { return FOptions; }
  // The chosen logo, its file read when it was chosen (Image null: none).
  const logo::TLogoChoice& Logo() const { return FLogo; }
  // The options dialog, asked again while its colours break a rule or its logo cannot be read (a
  // message says which); what it gives is remembered. True when the options were chosen (not
  // cancelled).
  bool ChooseOptions();
  // The text made in the content assistant (CR LF line breaks), nothing when cancelled. When the
  // content asks for a higher level than the chosen one (M for a SEPA transfer), that text is
  // drawn at it (OptionsFor); the chosen options stay as they are.
  std::optional<std::u16string> AssistantText();
  // The options text is drawn with: the chosen ones, at the level its assistant asked for, at H
  // with a logo unless a level was chosen.
  picture::TCodeOptions OptionsFor(const std::u16string& text) const;
  // Whether OptionsFor(text) raised the chosen level.
  bool RaisedFor(const std::u16string& text) const;
  // The level text asks for (content::NeededLevel) when OptionsFor(text) is below it.
  std::optional<qr::TQRCodeLevel> LevelMissedBy(const std::u16string& text) const;
  // "Gravar" of a text drawn below the level it asks for: true when the user still wants it.
  bool AcceptsLevelOf(const std::u16string& text);

 private:
  // The logo of options, its file read unless it is the one already read; nothing, after the
  // message that says so, when it cannot be used.
  std::optional<logo::TLogoChoice> LogoOf(const picture::TCodeOptions& options) const;
  // The level of every text: the chosen one, or H with a logo when none was chosen.
  qr::TQRCodeLevel ChosenLevel() const;

  TDialogs& FDialogs;
  QWidget& FWindow;
  picture::TCodeOptions FOptions;
  logo::TLogoChoice FLogo;
  // The assistant's last text that asked for more than the chosen level, and that level.
  std::u16string FRaisedText;
  qr::TQRCodeLevel FRaisedLevel = qr::qrLevelL;
};

}  // namespace ui
