/*
 * Lets the program ask the user things through Qt: code that holds a TDialogs calls these
 * overrides and gets the answer back as a value. The class declares no fields of its own, so what
 * a dialog starts from, such as the layouts, the columns or the current choice, comes in with the
 * call. Where the answer is a std::optional, having none is distinct from having an empty or
 * unchanged one.
 */
#pragma once

#include "ui/common/dialogs.h"

namespace ui {

// The real program's dialogs: Qt's file and folder choosers and message boxes.
class TQtDialogs : public TDialogs {
 public:
  std::optional<QString> SaveFileName(QWidget* parent, const TFileDialogOptions& options) override;
  std::optional<TSaveChoice> SaveFileAndFilter(QWidget* parent,
                                               const TFileDialogOptions& options) override;
  std::optional<QString> OpenFileName(QWidget* parent, const TFileDialogOptions& options) override;
  std::optional<TSaveChoice> OpenFileAndFilter(QWidget* parent,
                                               const TFileDialogOptions& options) override;
  std::optional<list::TSpreadsheetOptions> SpreadsheetImport(
      QWidget* parent, const list::TSpreadsheetOptions& start,
      const TSpreadsheetPreviewer& preview) override;
  std::optional<QString> ExistingFolder(QWidget* parent, const QString& startFolder) override;
  // The caller owns the progress returned: it lives until that pointer is reset or destroyed.
  std::unique_ptr<TProgress> StartProgress(QWidget* parent, const QString& text) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  int Ask(QWidget* parent, const QString& text, const QStringList& buttons) override;
  void ShowError(QWidget* parent, const QString& text) override;
  std::optional<picture::TCodeOptions> CodeOptions(QWidget* parent,
                                                   const picture::TCodeOptions& current) override;
  // printer is the caller's own object, taken by non-const reference, so settings can come back in
  // it beside the bool.
  bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
  std::optional<content::TBuiltContent> ContentAssistant(QWidget* parent) override;
  std::optional<TSheetChoice> LabelSheet(QWidget* parent,
                                         const std::vector<sheet::TSheetLayout>& layouts,
                                         const TSheetChoice& current,
                                         const std::vector<std::u16string>& columns,
                                         const TSheetPreviewer& preview) override;
};

}  // namespace ui
