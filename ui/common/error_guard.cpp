/*
 * Turns an exception that escapes a handler into an error box, so that the caller carries on
 * normally.
 */
#include "ui/common/error_guard.h"

#include <exception>

#include "ui/common/dialogs.h"

namespace ui {

QString ErrorBoxText(const QString& message) {
  constexpr char16_t kFullStop = u'.';
  // "erro" becomes "erro."; a text already ending in "." is left alone.
  if (!message.isEmpty() && message.back().unicode() > kFullStop) return message + u'.';
  return message;
}

void Guarded(TDialogs& dialogs, QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    dialogs.ShowError(parent, ErrorBoxText(QString::fromUtf8(error.what())));
  }
}

}  // namespace ui
