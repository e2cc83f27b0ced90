/*
 * Keeps the code options and the loaded logo in step, and works out the level a given text is
 * drawn at. The constructor or an accepted options dialog sets FOptions and FLogo as a pair, and
 * LogoOf relies on that to skip reading a file again. AssistantText notes one text with its
 * minimum level, and OptionsFor applies the note to an exactly equal text. RaisedFor,
 * LevelMissedBy and AcceptsLevelOf go through OptionsFor, so what they tell the user matches the
 * level drawn.
 */
#include "ui/main_window/code_choice.h"

#include <QString>
#include <algorithm>

#include "content/built_content.h"
#include "content/needed_level.h"
#include "picture/colour.h"
#include "text/utf8.h"
#include "ui/common/dialogs.h"
#include "ui/common/logo_qimage.h"
#include "ui/common/remembered_code_options.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/main_window_texts.h"

namespace ui {
namespace {

// The levels are in the same order in both.
qr::TQRCodeLevel LevelOf(content::TMinimumLevel level) {
  // Cast by value: reordering one of the two enumerations alone would silently change the levels.
  return static_cast<qr::TQRCodeLevel>(static_cast<int>(level));
}

// text with every line break as CR LF, as the text box holds it.
std::u16string WithCrLf(const std::u16string& text) {
  std::u16string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      lines += u"\r\n";
      // A CR followed by LF is one break, so the LF is skipped; a lone CR or LF becomes CR LF.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      lines += text[i];
    }
  }
  return lines;
}

}  // namespace

TCodeChoice::TCodeChoice(TDialogs& dialogs, QWidget& window)
    : FDialogs(dialogs), FWindow(window), FOptions(RememberedCodeOptions()) {
  // FLogo is still empty here, so LogoOf reads a remembered file from disk.
  if (std::optional<logo::TLogoChoice> logo = LogoOf(FOptions)) {
    FLogo = *std::move(logo);
  } else {
    // The cleared choice is remembered as well, or the same message would come back at the next
    // start.
    FOptions.LogoFile.clear();
    FOptions.LogoShare.reset();
    RememberCodeOptions(FOptions);
  }
}

std::optional<logo::TLogoChoice> TCodeChoice::LogoOf(const picture::TCodeOptions& options) const {
  logo::TLogoChoice choice;
  if (options.LogoFile.empty()) return choice;
  choice.Share = options.LogoShare;
  // The file name is the key: a file changed on disk under the same name keeps the picture already
  // read. The share still comes from options.
  if (options.LogoFile == FOptions.LogoFile && FLogo.Image) {
    choice.Image = FLogo.Image;
    return choice;
  }
  try {
    choice.Image = std::make_shared<const logo::TLogoImage>(logo::LoadLogo(options.LogoFile));
  } catch (const logo::TLogoError&) {
    FDialogs.ShowMessage(&FWindow, LogoUnusableText(QString::fromStdString(options.LogoFile)) +
                                       QStringLiteral(" Os códigos ficam sem logótipo."));
    return std::nullopt;
  }
  return choice;
}

bool TCodeChoice::ChooseOptions() {
  picture::TCodeOptions shown = FOptions;
  // A refused choice goes back into the dialog through shown, so the user corrects it instead of
  // starting again; FOptions stays untouched until a choice is accepted.
  for (;;) {
    const std::optional<picture::TCodeOptions> chosen = FDialogs.CodeOptions(&FWindow, shown);
    if (!chosen) return false;
    shown = *chosen;
    std::optional<logo::TLogoChoice> logo = LogoOf(shown);
    // Nothing means the file failed. Choosing no logo gives a choice with a null Image, which goes
    // on.
    if (!logo) {
      shown.LogoFile.clear();
      shown.LogoShare.reset();
      continue;
    }
    const QString dark = QString::fromStdString(picture::HexOf(shown.Dark));
    const QString light = QString::fromStdString(picture::HexOf(shown.Light));
    switch (picture::ContrastFault(shown.Dark, shown.Light)) {
      case picture::TContrastFault::kNone:
        FOptions = shown;
        FLogo = *std::move(logo);
        RememberCodeOptions(FOptions);
        return true;
      case picture::TContrastFault::kDarkIsLighter:
        FDialogs.ShowMessage(&FWindow, texts::DarkIsLighterText(dark, light));
        break;
      case picture::TContrastFault::kTooLowContrast:
        FDialogs.ShowMessage(
            &FWindow, texts::TooLowContrastText(dark, light,
                                                picture::ContrastRatio(shown.Dark, shown.Light)));
        break;
    }
  }
}

qr::TQRCodeLevel TCodeChoice::ChosenLevel() const {
  return FLogo.Image && !FOptions.LevelChosen ? logo::kDefaultLogoLevel : FOptions.Symbol.Level;
}

std::optional<std::u16string> TCodeChoice::AssistantText() {
  const std::optional<content::TBuiltContent> built = FDialogs.ContentAssistant(&FWindow);
  if (!built) return std::nullopt;
  // The text box holds CR LF line breaks: a SEPA transfer's LF becomes CR LF, which the guideline
  // allows too and its builder counted.
  const std::u16string text = WithCrLf(
      ToU16(QString::fromUtf8(built->Text.data(), static_cast<qsizetype>(built->Text.size()))));
  // A SEPA transfer asks for level M at least: that text gets it, the remembered choice stays.
  FRaisedText = text;
  FRaisedLevel = LevelOf(built->MinimumLevel);
  return text;
}

picture::TCodeOptions TCodeChoice::OptionsFor(const std::u16string& text) const {
  picture::TCodeOptions options = FOptions;
  options.Symbol.Level = ChosenLevel();
  // The note raises and does not lower: with M noted, a chosen L becomes M and a chosen Q stays Q.
  // One edited character ends the match, and the text is back at the chosen level.
  if (text == FRaisedText) options.Symbol.Level = std::max(options.Symbol.Level, FRaisedLevel);
  return options;
}

bool TCodeChoice::RaisedFor(const std::u16string& text) const {
  return OptionsFor(text).Symbol.Level != ChosenLevel();
}

std::optional<qr::TQRCodeLevel> TCodeChoice::LevelMissedBy(const std::u16string& text) const {
  const qr::TQRCodeLevel needed = LevelOf(content::NeededLevel(text::EncodeUtf8(text)));
  if (OptionsFor(text).Symbol.Level >= needed) return std::nullopt;
  return needed;
}

bool TCodeChoice::AcceptsLevelOf(const std::u16string& text) {
  const std::optional<qr::TQRCodeLevel> needed = LevelMissedBy(text);
  if (!needed) return true;
  // The answer is the button's position in the list: 0 is kSaveAnyway.
  return FDialogs.Ask(&FWindow,
                      texts::LevelMissedQuestion(texts::LevelLetter(*needed),
                                                 texts::LevelLetter(OptionsFor(text).Symbol.Level)),
                      {texts::kSaveAnyway, texts::kCancel}) == 0;
}

}  // namespace ui
