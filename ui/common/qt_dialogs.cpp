#include "ui/common/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace ui {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const TFileDialogOptions& options,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, options.title, options.folder, options.filter);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(options.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

void RunMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, kApplicationTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

std::optional<QString> TQtDialogs::SaveFileName(QWidget* parent,
                                                const TFileDialogOptions& options) {
  return RunFileDialog(parent, options, QFileDialog::AcceptSave);
}

std::optional<QString> TQtDialogs::OpenFileName(QWidget* parent,
                                                const TFileDialogOptions& options) {
  return RunFileDialog(parent, options, QFileDialog::AcceptOpen);
}

std::optional<QString> TQtDialogs::ExistingFolder(QWidget* parent, const QString& startFolder) {
  const QString folder = QFileDialog::getExistingDirectory(parent, QString(), startFolder);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

void TQtDialogs::ShowMessage(QWidget* parent, const QString& text) {
  RunMessageBox(parent, QMessageBox::NoIcon, text);
}

void TQtDialogs::ShowError(QWidget* parent, const QString& text) {
  RunMessageBox(parent, QMessageBox::Critical, text);
}

}  // namespace ui
