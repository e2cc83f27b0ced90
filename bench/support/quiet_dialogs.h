#pragma once
// Dialogs for the benchmarks, which nobody answers: an open dialog gives File and the folder
// dialog Folder (empty: cancelled), every other file dialog is cancelled, a question takes its
// last button ("Cancelar"), printing is cancelled, progress goes on, messages vanish unless a
// benchmark wants them, and "Opções do código" and the label sheet dialog are cancelled.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "ui/common/dialogs.h"

struct TQuietDialogs : ui::TDialogs {
  QString File;
  QString Folder;

  std::optional<QString> SaveFileName(QWidget*, const ui::TFileDialogOptions&) override {
    return std::nullopt;
  }
  std::optional<ui::TSaveChoice> SaveFileAndFilter(QWidget*,
                                                   const ui::TFileDialogOptions&) override {
    return std::nullopt;
  }
  std::optional<QString> OpenFileName(QWidget*, const ui::TFileDialogOptions&) override {
    return Answer(File);
  }
  std::optional<ui::TSaveChoice> OpenFileAndFilter(QWidget*,
                                                   const ui::TFileDialogOptions& options) override {
    if (File.isEmpty()) return std::nullopt;
    return ui::TSaveChoice{File, options.Filter.section(QStringLiteral(";;"), 0, 0)};
  }
  std::optional<list::TSpreadsheetOptions> SpreadsheetImport(
      QWidget*, const list::TSpreadsheetOptions&, const ui::TSpreadsheetPreviewer&) override {
    return std::nullopt;
  }
  std::optional<QString> ExistingFolder(QWidget*, const QString&) override {
    return Answer(Folder);
  }
  void ShowMessage(QWidget*, const QString&) override {}
  std::unique_ptr<ui::TProgress> StartProgress(QWidget*, const QString&) override {
    return std::make_unique<TNoProgress>();
  }
  int Ask(QWidget*, const QString&, const QStringList& buttons) override {
    return static_cast<int>(buttons.size()) - 1;
  }
  void ShowError(QWidget*, const QString&) override {}
  std::optional<picture::TCodeOptions> CodeOptions(QWidget*,
                                                   const picture::TCodeOptions&) override {
    return std::nullopt;
  }
  bool ChoosePrinter(QWidget*, QPrinter&) override { return false; }
  std::optional<content::TBuiltContent> ContentAssistant(QWidget*) override { return std::nullopt; }
  std::optional<ui::TSheetChoice> LabelSheet(QWidget*, const std::vector<sheet::TSheetLayout>&,
                                             const ui::TSheetChoice&,
                                             const std::vector<std::u16string>&,
                                             const ui::TSheetPreviewer&) override {
    return std::nullopt;
  }

 private:
  struct TNoProgress : ui::TProgress {
    bool Step(qint64, qint64) override { return true; }
  };
  static std::optional<QString> Answer(const QString& given) {
    if (given.isEmpty()) return std::nullopt;
    return given;
  }
};
