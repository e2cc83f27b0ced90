#pragma once
// Scripted dialogs: each file or folder dialog takes the next answer queued for it (nullopt =
// cancel) and records how it was asked; every message box is recorded instead of shown. A save
// dialog with filters answers with the next of saveFilterAnswers, or the first filter; an open
// dialog with filters likewise with openFilterAnswers. The spreadsheet import dialog records the
// options it opens on and the preview it would first show, and answers with the next of
// sheetAnswers.
// A question takes the next of askAnswers; a progress box records its steps and cancels at
// cancelAtStep. "Opções do código" records the options it opens on and answers with the next of
// codeOptionsAnswers (nullopt = cancel). The print dialog prints into the next of printAnswers as
// a PDF file (nullopt = cancel). The content assistant takes the next of assistantAnswers
// (nullopt = cancel) and, as the dialog stays open on a refusal, records the refusal and takes
// the next. The label sheet dialog records the choice it opens on and the thumbnail of every
// choice it is given, then answers with the next of labelSheetAnswers (nullopt = cancel); a
// choice that gives no code is refused as the dialog refuses it (recorded, with an empty
// thumbnail, as the dialog draws none) and the next taken.

#include <QPrinter>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ui/common/content_assistant_dialog.h"
#include "ui/common/dialogs.h"
#include "ui/common/label_sheet_dialog.h"

struct FakeDialogs : ui::TDialogs {
  std::deque<std::optional<QString>> saveAnswers, openAnswers, folderAnswers;
  std::deque<QString> saveFilterAnswers, openFilterAnswers;
  std::deque<std::optional<list::TSpreadsheetOptions>> sheetAnswers;
  std::vector<list::TSpreadsheetOptions> sheetStarts;  // what each import dialog opened on
  std::vector<list::TSpreadsheetPreview> sheetPreviews;
  std::vector<ui::TFileDialogOptions> saveAsked, openAsked;
  int folderAsked = 0;
  std::vector<QString> folderStarts;  // where each folder dialog was asked to open
  std::vector<QString> messages, errors;
  std::deque<int> askAnswers;  // the index of the button each question gets
  std::vector<QString> progressTexts;
  std::vector<std::pair<qint64, qint64>> progressSteps;  // (done, total) of every step told
  std::size_t cancelAtStep = 0;                          // 1 cancels at the first step; 0 never
  std::vector<QString> questions;
  std::vector<QStringList> questionButtons;
  std::deque<std::optional<picture::TCodeOptions>> codeOptionsAnswers;
  std::vector<picture::TCodeOptions> codeOptionsShown;  // what each options dialog opened on
  std::deque<std::optional<QString>> printAnswers;
  std::deque<std::optional<ui::TContentChoice>> assistantAnswers;
  std::vector<ui::TContentRefusal> assistantRefusals;
  std::deque<std::optional<ui::TSheetChoice>> labelSheetAnswers;
  std::vector<ui::TSheetChoice> labelSheetShown;  // what each label sheet dialog opened on
  std::vector<QImage> labelSheetThumbnails;       // of the choice opened on, then of each answer
  std::vector<QString> labelSheetRefusals;

  std::optional<QString> SaveFileName(QWidget*, const ui::TFileDialogOptions& options) override {
    saveAsked.push_back(options);
    return Next(saveAnswers);
  }
  std::optional<ui::TSaveChoice> SaveFileAndFilter(QWidget*,
                                                   const ui::TFileDialogOptions& options) override {
    saveAsked.push_back(options);
    const std::optional<QString> path = Next(saveAnswers);
    if (!path) return std::nullopt;
    return ui::TSaveChoice{*path, NextFilter(saveFilterAnswers, options)};
  }
  std::optional<ui::TSaveChoice> OpenFileAndFilter(QWidget*,
                                                   const ui::TFileDialogOptions& options) override {
    openAsked.push_back(options);
    const std::optional<QString> path = Next(openAnswers);
    if (!path) return std::nullopt;
    return ui::TSaveChoice{*path, NextFilter(openFilterAnswers, options)};
  }
  std::optional<list::TSpreadsheetOptions> SpreadsheetImport(
      QWidget*, const list::TSpreadsheetOptions& start,
      const ui::TSpreadsheetPreviewer& preview) override {
    sheetStarts.push_back(start);
    sheetPreviews.push_back(preview(start));
    if (sheetAnswers.empty()) throw std::logic_error("an import dialog the test did not expect");
    std::optional<list::TSpreadsheetOptions> answer = sheetAnswers.front();
    sheetAnswers.pop_front();
    return answer;
  }
  std::optional<QString> OpenFileName(QWidget*, const ui::TFileDialogOptions& options) override {
    openAsked.push_back(options);
    return Next(openAnswers);
  }
  std::optional<QString> ExistingFolder(QWidget*, const QString& startFolder) override {
    ++folderAsked;
    folderStarts.push_back(startFolder);
    return Next(folderAnswers);
  }
  struct TFakeProgress : ui::TProgress {
    explicit TFakeProgress(FakeDialogs& dialogs) : Dialogs(dialogs) {}
    bool Step(qint64 done, qint64 total) override {
      Dialogs.progressSteps.emplace_back(done, total);
      return Dialogs.progressSteps.size() != Dialogs.cancelAtStep;
    }
    FakeDialogs& Dialogs;
  };
  std::unique_ptr<ui::TProgress> StartProgress(QWidget*, const QString& text) override {
    progressTexts.push_back(text);
    return std::make_unique<TFakeProgress>(*this);
  }
  void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text); }
  void ShowError(QWidget*, const QString& text) override { errors.push_back(text); }
  std::optional<picture::TCodeOptions> CodeOptions(QWidget*,
                                                   const picture::TCodeOptions& current) override {
    codeOptionsShown.push_back(current);
    if (codeOptionsAnswers.empty()) {
      throw std::logic_error("an options dialog opened that the test did not expect");
    }
    std::optional<picture::TCodeOptions> answer = codeOptionsAnswers.front();
    codeOptionsAnswers.pop_front();
    return answer;
  }

  bool ChoosePrinter(QWidget*, QPrinter& printer) override {
    const std::optional<QString> path = Next(printAnswers);
    if (!path) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*path);
    return true;
  }
  std::optional<content::TBuiltContent> ContentAssistant(QWidget*) override {
    for (;;) {
      if (assistantAnswers.empty()) throw std::logic_error("an assistant the test did not expect");
      const std::optional<ui::TContentChoice> answer = assistantAnswers.front();
      assistantAnswers.pop_front();
      if (!answer) return std::nullopt;
      ui::TContentRefusal refusal;
      std::optional<content::TBuiltContent> built = ui::BuildContentChoice(*answer, refusal);
      if (built) return built;
      assistantRefusals.push_back(refusal);
    }
  }
  std::optional<ui::TSheetChoice> LabelSheet(QWidget*,
                                             const std::vector<sheet::TSheetLayout>& layouts,
                                             const ui::TSheetChoice& current,
                                             const std::vector<std::u16string>& columns,
                                             const ui::TSheetPreviewer& preview) override {
    constexpr int kWidth = ui::TLabelSheetDialog::kThumbnailWidth;
    labelSheetShown.push_back(current);
    // As the dialog: no thumbnail of a remembered template these rows refuse.
    labelSheetThumbnails.push_back(ui::CaptionTemplateRefusal(current, columns).isEmpty()
                                       ? preview(current, kWidth)
                                       : QImage());
    for (;;) {
      if (labelSheetAnswers.empty())
        throw std::logic_error("a sheet dialog the test did not expect");
      const std::optional<ui::TSheetChoice> answer = labelSheetAnswers.front();
      labelSheetAnswers.pop_front();
      if (!answer) return std::nullopt;
      QString refusal = ui::CaptionTemplateRefusal(*answer, columns);
      if (refusal.isEmpty())
        refusal = ui::NoCodeText(ui::LayoutNamed(layouts, answer->Layout), *answer);
      // As the dialog: no thumbnail of a choice OK refuses.
      labelSheetThumbnails.push_back(refusal.isEmpty() ? preview(*answer, kWidth) : QImage());
      if (refusal.isEmpty()) return answer;
      labelSheetRefusals.push_back(refusal);
    }
  }
  int Ask(QWidget*, const QString& text, const QStringList& buttons) override {
    questions.push_back(text);
    questionButtons.push_back(buttons);
    if (askAnswers.empty()) throw std::logic_error("a question came that the test did not expect");
    const int answer = askAnswers.front();
    askAnswers.pop_front();
    return answer;
  }

 private:
  static QString NextFilter(std::deque<QString>& answers, const ui::TFileDialogOptions& options) {
    if (answers.empty()) return options.Filter.section(QStringLiteral(";;"), 0, 0);
    QString filter = answers.front();
    answers.pop_front();
    return filter;
  }
  static std::optional<QString> Next(std::deque<std::optional<QString>>& answers) {
    if (answers.empty()) throw std::logic_error("a dialog opened that the test did not expect");
    std::optional<QString> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
