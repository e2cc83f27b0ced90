#include "ui/common/remembered_choices.h"

#include <optional>

#include "ui/common/user_settings.h"

namespace ui {
namespace {

const QString kVerifyEachKey = QStringLiteral("batch/verify-each");
const QString kSheetLayoutKey = QStringLiteral("sheet/layout");
const QString kSheetCaptionKey = QStringLiteral("sheet/caption");
const QString kSheetStartKey = QStringLiteral("sheet/start");
const QString kSheetCodeMmKey = QStringLiteral("sheet/code-mm");  // 0: the largest code
const QString kSheetCopiesKey = QStringLiteral("sheet/copies");

// By TCaptionKind's order, as `selvarqr sheet --caption` names them.
const QString kCaptionNames[] = {QStringLiteral("name"), QStringLiteral("text"),
                                 QStringLiteral("none")};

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

TSheetChoice RememberedSheetChoice() {
  TSheetChoice choice;
  const std::optional<QSettings> settings = UserSettings();
  if (!settings) return choice;
  const QString layout = settings->value(kSheetLayoutKey).toString();
  if (!layout.isEmpty()) choice.Layout = layout.toStdString();
  const QString caption = settings->value(kSheetCaptionKey).toString();
  for (int kind = 0; kind < static_cast<int>(std::size(kCaptionNames)); ++kind) {
    if (caption == kCaptionNames[kind]) choice.Caption = static_cast<TCaptionKind>(kind);
  }
  bool ok = false;
  const int start = settings->value(kSheetStartKey).toInt(&ok);
  if (ok && start >= 1) choice.Start = start;
  const double codeMm = settings->value(kSheetCodeMmKey).toDouble(&ok);
  if (ok && codeMm >= kMinSheetCodeMm && codeMm <= kMaxSheetCodeMm) choice.CodeMm = codeMm;
  const int copies = settings->value(kSheetCopiesKey).toInt(&ok);
  if (ok && copies >= 1 && copies <= kMaxSheetCopies) choice.Copies = copies;
  return choice;
}

void RememberSheetChoice(const TSheetChoice& choice) {
  std::optional<QSettings> settings = UserSettings();
  if (!settings) return;
  settings->setValue(kSheetLayoutKey, QString::fromStdString(choice.Layout));
  settings->setValue(kSheetCaptionKey, kCaptionNames[static_cast<int>(choice.Caption)]);
  settings->setValue(kSheetStartKey, choice.Start);
  settings->setValue(kSheetCodeMmKey, choice.CodeMm.value_or(0));
  settings->setValue(kSheetCopiesKey, choice.Copies);
  settings->sync();
}

}  // namespace ui
