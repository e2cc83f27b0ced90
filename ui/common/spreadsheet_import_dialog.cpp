/*
 * Lets the user choose how a spreadsheet is read while showing the outcome of the choices. A
 * change in a control leads to Refresh, which collects the choices with Options, hands them to the
 * previewer given at construction and writes the reading back into the header box, the column
 * lists, the note and the table. Because the column lists call Refresh themselves, they are
 * refilled with their signals blocked. Options also gives the choices to the outside, in the same
 * form the previewer gets.
 */
#include "ui/common/spreadsheet_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "ui/common/object_name.h"
#include "ui/common/text_conversion.h"

namespace ui {
namespace {

// Every text of the dialog.
const QString kTitle = QStringLiteral("Importar folha de cálculo");
const QString kSeparatorLabel = QStringLiteral("&Separador:");
const QString kHeaderBox = QStringLiteral("A primeira linha é &cabeçalho");
const QString kFileNameColumnLabel = QStringLiteral("Coluna &FICHEIRO:");
const QString kTextColumnLabel = QStringLiteral("Coluna &TEXTO:");
const QString kColumnNumbered = QStringLiteral("Coluna %1");
const QString kPreviewLabel = QStringLiteral("Primeiras linhas, como serão importadas:");
const QString kFileNameHeader = QStringLiteral("FICHEIRO");
const QString kTextHeader = QStringLiteral("TEXTO");
const QString kDetectedSeparator = QStringLiteral("Separador detetado: %1.");
const QString kMoreColumns =
    QStringLiteral("A primeira linha tem %1 colunas: mostram-se as primeiras %2; há mais %3.");
const QString kImport = QStringLiteral("&Importar");
const QString kCancel = QStringLiteral("Cancelar");

struct TSeparatorItem {
  QString Caption;
  char16_t Separator;  // 0: detected
};

// The separator list is filled in this order and Options looks its current index up here, so a
// caption and its separator must stay in one entry.
const std::array<TSeparatorItem, 4> kSeparatorItems = {{
    {QStringLiteral("Automático"), 0},
    {QStringLiteral(";"), u';'},
    {QStringLiteral(","), u','},
    {QStringLiteral("Tab"), u'\t'},
}};

// As the import message names it: a character in quotes, or Tab.
QString SeparatorCaption(char16_t separator) {
  if (separator == u'\t') return QStringLiteral("Tab");
  return QStringLiteral("\"") + QChar(separator) + QStringLiteral("\"");
}

// A one-line look at a cell: its line breaks shown as the pilcrow that editors use.
QString OneLine(const std::u16string& text) {
  QString shown = ToQString(text);
  // A CR LF pair becomes one mark: "a", CR LF, "b" is shown as "a ¶ b".
  shown.replace(QStringLiteral("\r\n"), QStringLiteral(" ¶ "));
  return shown;
}

}  // namespace

TSpreadsheetImportDialog::TSpreadsheetImportDialog(TSpreadsheetPreviewer preview,
                                                   const list::TSpreadsheetOptions& start,
                                                   QWidget* parent)
    : QDialog(parent), FPreview(std::move(preview)), FStart(start) {
  CreateControls();
  // A header value in start counts as a choice already made, so detection does not replace it.
  // Without one, the box's unticked state lasts only until Refresh sets it from the reading.
  FHeaderChosen = start.Header.has_value();
  chkHeader->setChecked(start.Header.value_or(false));
  Refresh();
}

void TSpreadsheetImportDialog::CreateControls() {
  setWindowTitle(kTitle);
  cbSeparator = new QComboBox(this);
  for (const TSeparatorItem& item : kSeparatorItems) cbSeparator->addItem(item.Caption);
  Name(cbSeparator, "cbSeparator");
  chkHeader = new QCheckBox(kHeaderBox, this);
  Name(chkHeader, "chkHeader");
  cbFicheiro = new QComboBox(this);
  Name(cbFicheiro, "cbFicheiro");
  cbTexto = new QComboBox(this);
  Name(cbTexto, "cbTexto");
  lDetected = new QLabel(this);
  Name(lDetected, "lDetected");
  gPreview = new QTableWidget(0, 2, this);
  gPreview->setHorizontalHeaderLabels({kFileNameHeader, kTextHeader});
  gPreview->horizontalHeader()->setStretchLastSection(true);
  gPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gPreview->setMinimumSize(560, 240);
  Name(gPreview, "gPreview");

  auto* choices = new QFormLayout;
  choices->addRow(kSeparatorLabel, cbSeparator);
  choices->addRow(QString(), chkHeader);
  choices->addRow(kFileNameColumnLabel, cbFicheiro);
  choices->addRow(kTextColumnLabel, cbTexto);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(kImport, QDialogButtonBox::AcceptRole)->setObjectName("bImportar");
  buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(lDetected);
  layout->addWidget(new QLabel(kPreviewLabel, this));
  layout->addWidget(gPreview, 1);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected only now, after the separator list was filled: its first item became current and
  // emitted this signal, and Refresh needs all the controls to exist.
  connect(cbSeparator, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  // clicked comes from the user's action and not from setChecked, unlike toggled, so the ticks set
  // by the constructor and by Refresh do not count as a choice. The flag is set before Refresh,
  // which would otherwise discard the new state.
  connect(chkHeader, &QCheckBox::clicked, this, [this] {
    FHeaderChosen = true;
    Refresh();
  });
  for (QComboBox* column : {cbFicheiro, cbTexto}) {
    connect(column, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  }
}

list::TSpreadsheetOptions TSpreadsheetImportDialog::Options() const {
  list::TSpreadsheetOptions options;
  // currentIndex is -1 when nothing is selected; that is taken as entry 0, detection.
  const char16_t separator = kSeparatorItems.at(std::max(0, cbSeparator->currentIndex())).Separator;
  // For the automatic entry the option keeps its default, which leaves the separator to be
  // detected.
  if (separator != 0) options.Separator = separator;
  options.Header = chkHeader->isChecked();
  for (auto [box, column] :
       {std::pair{cbFicheiro, &options.NameColumn}, std::pair{cbTexto, &options.TextColumn}}) {
    // The column lists are still empty during the constructor's Refresh, so their index is -1 and
    // the starting column is used. Indexes count from 0 and column numbers from 1: index 2 is
    // column 3.
    const int index = box->currentIndex() >= 0 ? box->currentIndex() : FirstColumn(*box);
    *column = list::TColumnChoice::ByNumber(static_cast<std::size_t>(index) + 1);
  }
  return options;
}

void TSpreadsheetImportDialog::Refresh() {
  list::TSpreadsheetOptions options = Options();
  // Options reports the box as it stands, ticked or not. Until a choice is made that state is only
  // the last detection, so it is removed to have the header detected afresh, for instance after a
  // change of separator.
  if (!FHeaderChosen) options.Header.reset();
  const list::TSpreadsheetPreview preview = FPreview(options);
  const list::TSpreadsheetReading& reading = preview.Reading;
  {
    const QSignalBlocker blocker(chkHeader);
    chkHeader->setChecked(reading.Header);
  }
  FillColumns(reading);
  QStringList detected;
  if (reading.SeparatorDetected) {
    detected << kDetectedSeparator.arg(SeparatorCaption(reading.Separator));
  }
  const std::size_t shown = reading.FirstRecord.size();
  // The first record may hold fewer fields than its line has. With 40 fields and 26 held, the note
  // gives 40, 26 and 14.
  if (reading.FirstRecordFields > shown) {
    detected << kMoreColumns.arg(reading.FirstRecordFields)
                    .arg(shown)
                    .arg(reading.FirstRecordFields - shown);
  }
  lDetected->setText(detected.join(u' '));
  ShowRows(preview);
}

void TSpreadsheetImportDialog::FillColumns(const list::TSpreadsheetReading& reading) {
  // At least two columns are offered, even when the first record is empty, so that the second
  // list's default, column 2, exists.
  const int columns = std::max<int>(2, static_cast<int>(reading.FirstRecord.size()));
  QStringList captions;
  for (int i = 0; i < columns; ++i) {
    // A column without a header name goes by its number: with three columns and the names "Nome"
    // and "", the captions are "Nome", "Coluna 2" and "Coluna 3".
    const bool named = reading.Header && i < static_cast<int>(reading.HeaderNames.size()) &&
                       !reading.HeaderNames[i].empty();
    captions << (named ? ToQString(reading.HeaderNames[i]) : kColumnNumbered.arg(i + 1));
  }
  for (QComboBox* list : {cbFicheiro, cbTexto}) {
    // clear, addItems and setCurrentIndex change the current index; unblocked, each change would
    // start another Refresh inside the running one.
    const QSignalBlocker blocker(list);
    // Read before clear, which resets the index to -1.
    const int chosen = list->currentIndex() >= 0 ? list->currentIndex() : FirstColumn(*list);
    list->clear();
    list->addItems(captions);
    // Keeps the choice when it still exists, else takes the last column: index 4 becomes 2 when
    // three columns are left.
    list->setCurrentIndex(std::min(chosen, columns - 1));
  }
}

int TSpreadsheetImportDialog::FirstColumn(const QComboBox& list) const {
  const list::TColumnChoice& column = &list == cbFicheiro ? FStart.NameColumn : FStart.TextColumn;
  // The list is recognised by its address, so it must be one of the two members. A column number
  // of 0 means none was given, and the default is then column 1 for FICHEIRO and 2 for TEXTO.
  const std::size_t byOrder = &list == cbFicheiro ? 1 : 2;
  return static_cast<int>(column.Number > 0 ? column.Number : byOrder) - 1;
}

void TSpreadsheetImportDialog::ShowRows(const list::TSpreadsheetPreview& preview) {
  gPreview->setRowCount(static_cast<int>(preview.Rows.size()));
  for (int row = 0; row < gPreview->rowCount(); ++row) {
    const list::TListRow& shown = preview.Rows[static_cast<std::size_t>(row)];
    // The table owns its items: setItem deletes the one it replaces, and a smaller row count
    // deletes those of the dropped rows.
    gPreview->setItem(row, 0, new QTableWidgetItem(OneLine(shown.FileName)));
    gPreview->setItem(row, 1, new QTableWidgetItem(OneLine(shown.Text)));
  }
}

}  // namespace ui
