/*
 * Answers the program's dialog requests with real Qt windows, run modally inside the call. The
 * forms live on the stack: a method runs exec(), gives nullopt or false unless the user accepted,
 * and reads the result before the form is destroyed. The four file methods share RunFileDialog and
 * differ in mode and in whether they keep the filter. Progress works otherwise: StartProgress
 * hands over an object that lives across calls, and the task must keep calling Step for the bar to
 * move and a cancel to be noticed.
 */
#include "ui/common/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "ui/common/code_options_dialog.h"
#include "ui/common/content_assistant_dialog.h"
#include "ui/common/label_sheet_dialog.h"
#include "ui/common/spreadsheet_import_dialog.h"

namespace ui {
namespace {

// The suffix of a filter such as "Ficheiros PNG (*.png)": "png".
QString FilterSuffix(const QString& filter) {
  static const QRegularExpression kFirstPattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
  const QRegularExpressionMatch match = kFirstPattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<TSaveChoice> RunFileDialog(QWidget* parent, const TFileDialogOptions& options,
                                         QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, options.Title, options.Folder, options.Filter);
  // A name typed without a suffix gets the one of the filter in view.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) {
                     const QString suffix = FilterSuffix(filter);
                     // A filter without a suffix leaves the previous default in place.
                     if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
                   });
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // This holds until the user picks another filter, when the handler above takes over.
  dialog.setDefaultSuffix(options.DefaultSuffix);
  // The check for an empty list protects the first() below.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return TSaveChoice{dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}

void RunMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, kApplicationTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

// Qt's progress dialog, over the window that runs the task, which takes no input meanwhile.
class TQtProgress : public TProgress {
 public:
  TQtProgress(QWidget* parent, const QString& text)
      : FDialog(text, QStringLiteral("Cancelar"), 0, kSteps, parent) {
    FDialog.setWindowTitle(kApplicationTitle);
    FDialog.setWindowModality(Qt::WindowModal);
    FDialog.setMinimumDuration(kShowAfterMilliseconds);
    // With auto reset on, reaching the maximum would reset the dialog inside setValue and clear
    // its cancelled flag before Step could read it.
    FDialog.setAutoReset(false);
  }

  // Scales the task to kSteps: 300 of 1200 gives 250, a count past the total gives 1000, and an
  // unknown total (0 or less) stays at 0.
  bool Step(qint64 done, qint64 total) override {
    // A modal progress dialog handles the events that are waiting when its value changes.
    FDialog.setValue(total > 0 ? static_cast<int>(std::min(done, total) * kSteps / total) : 0);
    // Read before the reset below, which clears the flag, so that a cancel during the last step is
    // still reported.
    const bool cancelled = FDialog.wasCanceled();
    // Done: closed, and its timer stopped, so that it never comes up over what follows.
    if (total > 0 && done >= total) FDialog.reset();
    return !cancelled;
  }

 private:
  // A fixed scale keeps the bar's int range independent of qint64 totals, such as large byte
  // counts.
  static constexpr int kSteps = 1000;
  static constexpr int kShowAfterMilliseconds = 500;
  QProgressDialog FDialog;
};

}  // namespace

std::unique_ptr<TProgress> TQtDialogs::StartProgress(QWidget* parent, const QString& text) {
  // The caller owns the box, and destroying the object takes it off the screen.
  return std::make_unique<TQtProgress>(parent, text);
}

std::optional<QString> TQtDialogs::SaveFileName(QWidget* parent,
                                                const TFileDialogOptions& options) {
  const std::optional<TSaveChoice> choice = RunFileDialog(parent, options, QFileDialog::AcceptSave);
  if (!choice) return std::nullopt;
  return choice->Path;
}

std::optional<TSaveChoice> TQtDialogs::SaveFileAndFilter(QWidget* parent,
                                                         const TFileDialogOptions& options) {
  return RunFileDialog(parent, options, QFileDialog::AcceptSave);
}

std::optional<QString> TQtDialogs::OpenFileName(QWidget* parent,
                                                const TFileDialogOptions& options) {
  const std::optional<TSaveChoice> choice = RunFileDialog(parent, options, QFileDialog::AcceptOpen);
  if (!choice) return std::nullopt;
  return choice->Path;
}

std::optional<TSaveChoice> TQtDialogs::OpenFileAndFilter(QWidget* parent,
                                                         const TFileDialogOptions& options) {
  return RunFileDialog(parent, options, QFileDialog::AcceptOpen);
}

std::optional<list::TSpreadsheetOptions> TQtDialogs::SpreadsheetImport(
    QWidget* parent, const list::TSpreadsheetOptions& start, const TSpreadsheetPreviewer& preview) {
  TSpreadsheetImportDialog dialog(preview, start, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Options();
}

std::optional<QString> TQtDialogs::ExistingFolder(QWidget* parent, const QString& startFolder) {
  const QString folder = QFileDialog::getExistingDirectory(parent, QString(), startFolder);
  // Qt reports a cancelled folder dialog as an empty string.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

void TQtDialogs::ShowMessage(QWidget* parent, const QString& text) {
  RunMessageBox(parent, QMessageBox::NoIcon, text);
}

int TQtDialogs::Ask(QWidget* parent, const QString& text, const QStringList& buttons) {
  QMessageBox box(QMessageBox::Question, kApplicationTitle, text, QMessageBox::NoButton, parent);
  // Kept in the order of the captions, because the result is an index into this list, wherever the
  // platform's style places the buttons.
  QList<QAbstractButton*> added;
  for (const QString& caption : buttons) added << box.addButton(caption, QMessageBox::ActionRole);
  if (!added.isEmpty()) {
    // Enter presses the first button and Escape the last, so callers should put the harmless
    // answer at the end.
    box.setDefaultButton(qobject_cast<QPushButton*>(added.first()));
    box.setEscapeButton(added.last());
  }
  box.exec();
  const qsizetype pressed = added.indexOf(box.clickedButton());
  // A button not found in the list counts as the last one: with three captions that is 2, and with
  // no captions the result is -1.
  return static_cast<int>(pressed < 0 ? added.size() - 1 : pressed);
}

void TQtDialogs::ShowError(QWidget* parent, const QString& text) {
  RunMessageBox(parent, QMessageBox::Critical, text);
}

std::optional<picture::TCodeOptions> TQtDialogs::CodeOptions(QWidget* parent,
                                                             const picture::TCodeOptions& current) {
  TCodeOptionsDialog dialog(current, *this, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Options();
}

bool TQtDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer) {
  // The dialog works on the caller's printer through the pointer, so the accepted settings need no
  // copying back.
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<content::TBuiltContent> TQtDialogs::ContentAssistant(QWidget* parent) {
  TContentAssistantDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Returned as a copy, since Built() refers to a member of the dialog about to be destroyed.
  return dialog.Built();
}

std::optional<TSheetChoice> TQtDialogs::LabelSheet(QWidget* parent,
                                                   const std::vector<sheet::TSheetLayout>& layouts,
                                                   const TSheetChoice& current,
                                                   const std::vector<std::u16string>& columns,
                                                   const TSheetPreviewer& preview) {
  TLabelSheetDialog dialog(layouts, current, columns, preview, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The controls still hold their values after exec(), so the choice is read from them here.
  return dialog.Choice();
}

}  // namespace ui
