#include "ui/common/remembered_choices.h"

#include <optional>

#include "ui/common/user_settings.h"

namespace ui {
namespace {

const QString kVerifyEachKey = QStringLiteral("batch/verify-each");

}  // namespace

bool RememberedVerifyEach() {
  std::optional<QSettings> settings = UserSettings();
  return !settings || settings->value(kVerifyEachKey, true).toBool();
}

void RememberVerifyEach(bool verify) {
  std::optional<QSettings> settings = UserSettings();
  if (!settings) return;
  settings->setValue(kVerifyEachKey, verify);
  // Written at once, as the folders are: "Sair" ends the message loop.
  settings->sync();
}

}  // namespace ui
