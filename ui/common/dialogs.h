#pragma once
// Every dialog and message box of the program goes through this interface, so that tests drive
// each window flow with a scripted fake while the program uses Qt's dialogs.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "content/built_content.h"
#include "list/spreadsheet_preview.h"
#include "picture/code_options.h"
#include "sheet/sheet_layout.h"
#include "ui/common/sheet_choice.h"

class QPrinter;
class QWidget;

namespace ui {

// The application title: caption of every message box and of the error box.
inline const QString kApplicationTitle = QStringLiteral("Selvar QR Code");

struct TFileDialogOptions {
  QString Title;          // empty: the platform's default title
  QString Filter;         // Qt filter string, e.g. "Jpeg files (*.jpg)"
  QString DefaultSuffix;  // added when the name typed has none
  QString Folder;         // where the dialog opens; empty: the platform's default place
};

// A file chosen (to be written, or read), and which of the dialog's filters was chosen with it.
struct TSaveChoice {
  QString Path;
  QString Filter;  // one of the filters of options.Filter, as written there
};

// A long task's progress box.
class TProgress {
 public:
  virtual ~TProgress() = default;
  // Tells how far the task is; false once the user has cancelled it.
  virtual bool Step(qint64 done, qint64 total) = 0;
};

// The first rows a spreadsheet import would give with the options, for its dialog's preview.
using TSpreadsheetPreviewer =
    std::function<list::TSpreadsheetPreview(const list::TSpreadsheetOptions& options)>;

// The first page of label sheets that choice gives the marked rows, width pixels wide, for the
// label sheet dialog's thumbnail.
using TSheetPreviewer = std::function<QImage(const TSheetChoice& choice, int width)>;

class TDialogs {
 public:
  virtual ~TDialogs() = default;

  // The chosen path, or nullopt when the user cancels. No prompt before replacing a file.
  virtual std::optional<QString> SaveFileName(QWidget* parent, const TFileDialogOptions&) = 0;
  // The same, with the filter the user chose; the name typed gets that filter's suffix when it has
  // none.
  virtual std::optional<TSaveChoice> SaveFileAndFilter(QWidget* parent,
                                                       const TFileDialogOptions&) = 0;
  virtual std::optional<QString> OpenFileName(QWidget* parent, const TFileDialogOptions&) = 0;
  // The same, with the filter the user chose.
  virtual std::optional<TSaveChoice> OpenFileAndFilter(QWidget* parent,
                                                       const TFileDialogOptions&) = 0;
  // The import of a spreadsheet file: its separator, header row and the columns of FICHEIRO and
  // TEXTO (by number), chosen while preview shows the rows they give, opened on start's header
  // row (none: detected) and columns (by number; the separator is detected); nullopt when
  // cancelled.
  virtual std::optional<list::TSpreadsheetOptions> SpreadsheetImport(
      QWidget* parent, const list::TSpreadsheetOptions& start,
      const TSpreadsheetPreviewer& preview) = 0;
  // A folder, or nullopt when the user cancels; the dialog opens in startFolder (empty: the
  // platform's default place).
  virtual std::optional<QString> ExistingFolder(QWidget* parent, const QString& startFolder) = 0;

  // The progress box of a task that may take long, with text and a "Cancelar" button; it shows
  // only once the task has run for a moment, and goes with the object.
  virtual std::unique_ptr<TProgress> StartProgress(QWidget* parent, const QString& text) = 0;
  // A plain message: no icon, one OK button, the application title as caption.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // A question with the given buttons, in order, the application title as caption: the index of
  // the button pressed, or the last one's when the box is closed without a choice (Escape).
  virtual int Ask(QWidget* parent, const QString& text, const QStringList& buttons) = 0;
  // The top-level error box, captioned with the application title.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // "Opções do código", opened on current: the options chosen, or nullopt when cancelled.
  virtual std::optional<picture::TCodeOptions> CodeOptions(
      QWidget* parent, const picture::TCodeOptions& current) = 0;
  // The print dialog (Qt's, in Portuguese) set up for printer: true when the user chose to print,
  // printer then holding the printer, page and copies chosen; false when cancelled.
  virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
  // "Assistente…": a kind of content and its fields, until they make a text (a value refused is
  // told in the dialog, which stays open); the content made, or nullopt when cancelled.
  virtual std::optional<content::TBuiltContent> ContentAssistant(QWidget* parent) = 0;
  // "Folha de etiquetas (PDF)…": one of layouts (not empty), the caption, the first label and the
  // codes' size, opened on current while preview draws the first page; a choice that gives no
  // code, or a caption template naming a column not in columns (the rows' spreadsheet header),
  // is told in the dialog, which stays open. The choice, or nullopt when cancelled.
  virtual std::optional<TSheetChoice> LabelSheet(QWidget* parent,
                                                 const std::vector<sheet::TSheetLayout>& layouts,
                                                 const TSheetChoice& current,
                                                 const std::vector<std::u16string>& columns,
                                                 const TSheetPreviewer& preview) = 0;
};

}  // namespace ui
