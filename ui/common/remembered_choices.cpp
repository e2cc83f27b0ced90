/*
 * Keeps the choices of the batch, label sheet and import windows in the user's settings, as pairs
 * of functions that share the same keys. Each call opens the settings afresh through UserSettings;
 * when there are none, reading gives the defaults and writing does nothing. Values are checked
 * when they are read, not when they are written, so a settings file edited by hand cannot bring in
 * a number outside the ranges tested here. Each writer ends with sync, so the next reader finds
 * the new values in the file.
 */
#include "ui/common/remembered_choices.h"

#include <optional>

#include "ui/common/text_conversion.h"
#include "ui/common/user_settings.h"

namespace ui {
namespace {

// Changing a key's text makes the value users saved under the old one read as missing.
const QString kVerifyEachKey = QStringLiteral("batch/verify-each");
const QString kSheetLayoutKey = QStringLiteral("sheet/layout");
const QString kSheetCaptionKey = QStringLiteral("sheet/caption");
const QString kSheetCaptionTemplateKey = QStringLiteral("sheet/caption-template");
const QString kSheetStartKey = QStringLiteral("sheet/start");
const QString kSheetCodeMmKey = QStringLiteral("sheet/code-mm");  // 0: the largest code
const QString kSheetCopiesKey = QStringLiteral("sheet/copies");
const QString kImportSpreadsheetKey = QStringLiteral("import/spreadsheet");
// Each column by its header's name (empty without a header row) and its number.
const QString kImportColumnKeys[2][2] = {
    {QStringLiteral("import/name-header"), QStringLiteral("import/name-number")},
    {QStringLiteral("import/text-header"), QStringLiteral("import/text-number")}};

// By TCaptionKind's order, as `selvarqr sheet --caption` names them (a template by its lines).
const QString kCaptionNames[] = {QStringLiteral("name"), QStringLiteral("text"),
                                 QStringLiteral("none"), QStringLiteral("template")};

// Reads one column from its pair of keys: the header's at 0, the number's at 1. The number decides
// whether anything was remembered, since the header may rightly be empty; a number that is
// missing, unreadable or 0 gives none.
std::optional<list::TRememberedColumn> RememberedColumn(const QSettings& settings,
                                                        const QString (&keys)[2]) {
  bool ok = false;
  const qulonglong number = settings.value(keys[1]).toULongLong(&ok);
  if (!ok || number == 0) return std::nullopt;
  return list::TRememberedColumn{settings.value(keys[0]).toString().toStdU16String(),
                                 static_cast<std::size_t>(number)};
}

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
  // An empty name would replace the default layout, so it is skipped. A name that no layout bears
  // is kept here, and LayoutNamed falls back to the first layout later.
  if (!layout.isEmpty()) choice.Layout = layout.toStdString();
  const QString caption = settings->value(kSheetCaptionKey).toString();
  // The position in kCaptionNames becomes the TCaptionKind, so both must keep the same order. A
  // missing or unknown name matches nothing and leaves the default caption.
  for (int kind = 0; kind < static_cast<int>(std::size(kCaptionNames)); ++kind) {
    if (caption == kCaptionNames[kind]) choice.Caption = static_cast<TCaptionKind>(kind);
  }
  choice.CaptionTemplate = ToU16(settings->value(kSheetCaptionTemplateKey).toString());
  bool ok = false;
  const int start = settings->value(kSheetStartKey).toInt(&ok);
  // There is no upper bound here because the sheet's label count is not known yet; StartOnSheet
  // limits the value to the layout.
  if (ok && start >= 1) choice.Start = start;
  const double codeMm = settings->value(kSheetCodeMmKey).toDouble(&ok);
  // The 0 written for the largest code is below kMinSheetCodeMm, so it fails this test and CodeMm
  // stays none.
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
  settings->setValue(kSheetCaptionTemplateKey, ToQString(choice.CaptionTemplate));
  settings->setValue(kSheetStartKey, choice.Start);
  // An explicit 0 overwrites a side saved earlier; leaving the key alone would bring that side
  // back at the next start.
  settings->setValue(kSheetCodeMmKey, choice.CodeMm.value_or(0));
  settings->setValue(kSheetCopiesKey, choice.Copies);
  settings->sync();
}

bool RememberedSpreadsheetImport() {
  const std::optional<QSettings> settings = UserSettings();
  return settings && settings->value(kImportSpreadsheetKey, false).toBool();
}

void RememberSpreadsheetImport(bool spreadsheet) {
  std::optional<QSettings> settings = UserSettings();
  if (!settings) return;
  settings->setValue(kImportSpreadsheetKey, spreadsheet);
  settings->sync();
}

TImportColumns RememberedImportColumns() {
  const std::optional<QSettings> settings = UserSettings();
  if (!settings) return {};
  // Each column is read on its own, so one can be none while the other is remembered.
  return {RememberedColumn(*settings, kImportColumnKeys[0]),
          RememberedColumn(*settings, kImportColumnKeys[1])};
}

void RememberImportColumns(const list::TRememberedColumn& name,
                           const list::TRememberedColumn& text) {
  std::optional<QSettings> settings = UserSettings();
  if (!settings) return;
  // Name first, then text: the same order as the rows of kImportColumnKeys, which the loop indexes
  // with the same i.
  const list::TRememberedColumn* columns[] = {&name, &text};
  for (int i = 0; i < 2; ++i) {
    settings->setValue(kImportColumnKeys[i][0], QString::fromStdU16String(columns[i]->Header));
    settings->setValue(kImportColumnKeys[i][1], static_cast<qulonglong>(columns[i]->Number));
  }
  settings->sync();
}

}  // namespace ui
