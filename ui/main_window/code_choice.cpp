#include "ui/main_window/code_choice.h"

#include <QString>

#include "content/built_content.h"
#include "picture/colour.h"
#include "ui/common/dialogs.h"
#include "ui/common/remembered_code_options.h"
#include "ui/common/text_conversion.h"
#include "ui/main_window/main_window_texts.h"

namespace ui {

TCodeChoice::TCodeChoice(TDialogs& dialogs, QWidget& window)
    : FDialogs(dialogs), FWindow(window), FOptions(RememberedCodeOptions()) {}

bool TCodeChoice::ChooseOptions() {
  picture::TCodeOptions shown = FOptions;
  for (;;) {
    const std::optional<picture::TCodeOptions> chosen = FDialogs.CodeOptions(&FWindow, shown);
    if (!chosen) return false;
    shown = *chosen;
    const QString dark = QString::fromStdString(picture::HexOf(shown.Dark));
    const QString light = QString::fromStdString(picture::HexOf(shown.Light));
    switch (picture::ContrastFault(shown.Dark, shown.Light)) {
      case picture::TContrastFault::kNone:
        FOptions = shown;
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

std::optional<std::u16string> TCodeChoice::AssistantText(bool& raised) {
  const std::optional<content::TBuiltContent> built = FDialogs.ContentAssistant(&FWindow);
  if (!built) return std::nullopt;
  // A SEPA transfer asks for level M at least: the options take it, as if chosen, and keep it.
  const auto needed = static_cast<qr::TQRCodeLevel>(static_cast<int>(built->MinimumLevel));
  raised = FOptions.Symbol.Level < needed;
  if (raised) {
    FOptions.Symbol.Level = needed;
    RememberCodeOptions(FOptions);
  }
  // The text box holds CR LF line breaks: a SEPA transfer's LF becomes CR LF, which the guideline
  // allows too and its builder counted.
  return ToU16(QString::fromUtf8(built->Text.data(), static_cast<qsizetype>(built->Text.size())));
}

}  // namespace ui
