#include "ui/list_window/list_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <stdexcept>

#include "batch/batch_hand_over.h"
#include "files/file_error.h"
#include "list/import_message.h"
#include "list/list_file_operations.h"
#include "list/list_file_reader.h"
#include "list/list_file_writer.h"
#include "list/list_paths.h"
#include "list/remembered_columns.h"
#include "list/separators.h"
#include "list/spreadsheet_preview.h"
#include "ui/common/button_shortcut.h"
#include "ui/common/dialogs.h"
#include "ui/common/error_guard.h"
#include "ui/common/object_name.h"
#include "ui/common/radio_group.h"
#include "ui/common/remembered_choices.h"
#include "ui/common/remembered_folders.h"
#include "ui/common/spreadsheet_import_dialog.h"
#include "ui/common/text_conversion.h"
#include "ui/list_window/cell_delegate.h"
#include "ui/list_window/help_panel.h"
#include "ui/list_window/list_icons.h"
#include "ui/list_window/list_rows_model.h"
#include "ui/list_window/list_window_texts.h"
#include "ui/list_window/row_heights.h"

namespace ui {
namespace {

namespace t = list_texts;

constexpr int kTopBarHeight = 50;
constexpr int kFooterHeight = 18;
constexpr int kPictureButtonSide = 36;
constexpr int kPictureSide = 28;
constexpr int kRowNumberColumnWidth = 50;
constexpr int kColumnWidths[TListRowsModel::kColumnCount] = {58, 161, 575};
constexpr QRect kHelpPanelPlace(100, 69, 652, 388);  // within the grid
constexpr int kFontPointSize = 8;
constexpr const char* kFontFamily = "Tahoma";
constexpr const char* kRowNumberFontFamily = "Calibri";
constexpr int kClearItem = 0;  // "Limpar" in "Importação"
constexpr QKeyCombination kUndoKeys = Qt::CTRL | Qt::Key_Z;
constexpr int kKeepBothAnswer = 0;  // the buttons of the question of a changed saved list
constexpr int kReplaceAnswer = 1;
constexpr int kSpreadsheetAnswer = 0;  // the question of a list that looks like a spreadsheet
// The columns of FICHEIRO and TEXTO when nothing better is known.
constexpr std::size_t kNameColumnByOrder = 1;
constexpr std::size_t kTextColumnByOrder = 2;

QToolButton* MakePictureButton(QWidget* parent, TListIcon icon, const QString& hint,
                               const char* name) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFixedSize(kPictureButtonSide, kPictureButtonSide);
  button->setIcon(ListIcon(icon));
  button->setIconSize(QSize(kPictureSide, kPictureSide));
  button->setToolTip(hint);
  Name(button, name);
  return button;
}

TRadioGroup* MakeRadioGroup(QWidget* parent, const QString& caption, const QStringList& items,
                            int columns, const QString& hint, const char* name) {
  auto* group = new TRadioGroup(caption, items, columns, parent);
  group->SetItemIndex(0);
  group->setToolTip(hint);
  Name(group, name);
  return group;
}

std::filesystem::path FilePath(const QString& name) {
  return std::filesystem::path(QFile::encodeName(name).toStdString());
}

// How the start of the file looks; a file that cannot be read looks like nothing, and its
// import then tells why.
list::TSpreadsheetLook LookAt(const QString& name) {
  try {
    return list::LookAtListFile(FilePath(name));
  } catch (const files::TFileError&) {
    return {};
  }
}

// The header and the columns the import dialog opens on for a file whose start reads as reading
// and looks as look: a header row when its look shows one, the remembered columns where it has
// them, else the guessed ones.
list::TSpreadsheetOptions StartColumns(const list::TSpreadsheetReading& reading,
                                       const list::TSpreadsheetLook& look) {
  const std::vector<std::u16string> noHeader;
  const std::vector<std::u16string>& header = !look.HeaderNames.empty() ? look.HeaderNames
                                              : reading.Header          ? reading.HeaderNames
                                                                        : noHeader;
  const TImportColumns remembered = RememberedImportColumns();
  list::TSpreadsheetOptions start;
  if (!look.HeaderNames.empty()) start.Header = true;
  start.NameColumn = list::TColumnChoice::ByNumber(list::StartColumn(
      remembered.Name, header, reading.FirstRecordFields, look.NameColumn, kNameColumnByOrder));
  start.TextColumn = list::TColumnChoice::ByNumber(list::StartColumn(
      remembered.Text, header, reading.FirstRecordFields, look.TextColumn, kTextColumnByOrder));
  return start;
}

}  // namespace

TfrmLista::TfrmLista(TDialogs& dialogs, batch::TBatchHandOver& handOver, QWidget* parent)
    : QDialog(parent), FDialogs(dialogs), FHandOver(handOver) {
  CreateControls();
  Connect();
  FormCreate();
}

TfrmLista::~TfrmLista() = default;

void TfrmLista::CreateControls() {
  setWindowTitle(t::kCaption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  QFont font = this->font();
  font.setFamilies({QString::fromLatin1(kFontFamily)});
  font.setPointSize(kFontPointSize);
  setFont(font);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  CreateTopBar();
  CreateGrid();

  Panel2 = new QLabel(this);
  Panel2->setFixedHeight(kFooterHeight);
  Panel2->setIndent(6);
  Panel2->setAutoFillBackground(true);
  QPalette footer = Panel2->palette();
  footer.setColor(QPalette::Window, Qt::black);
  footer.setColor(QPalette::WindowText, Qt::white);
  Panel2->setPalette(footer);
  Name(Panel2, "Panel2");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(SG1, 1);
  layout->addWidget(Panel2);
}

void TfrmLista::CreateTopBar() {
  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(kTopBarHeight);
  Name(Panel1, "Panel1");

  bInicio = MakePictureButton(Panel1, liGoToStart, t::kGoToStartHint, "bInicio");
  chk = new QCheckBox(t::kAllNone, Panel1);
  chk->setToolTip(t::kAllNoneHint);
  Name(chk, "chk");
  rgE = MakeRadioGroup(Panel1, t::kImportSeparatorCaption, t::kSeparatorItems, 3,
                       t::kImportSeparatorHint, "rgE");
  rgS = MakeRadioGroup(Panel1, t::kExportSeparatorCaption, t::kSeparatorItems, 3,
                       t::kExportSeparatorHint, "rgS");
  rImp = MakeRadioGroup(Panel1, t::kImportModeCaption, t::kImportModeItems, 2, t::kImportModeHint,
                        "rImp");
  btAjuda = MakePictureButton(Panel1, liHelp, t::kHelpHint, "btAjuda");
  bLimpar = MakePictureButton(Panel1, liClearAll, t::kClearAllHint, "bLimpar");
  btImport = MakePictureButton(Panel1, liImport, t::kImportHint, "btImport");
  bExportar = MakePictureButton(Panel1, liExport, t::kExportHint, "bExportar");
  btSair = MakePictureButton(Panel1, liClose, t::kCloseHint, "btSair");
  AddButtonShortcut(btAjuda, QKeySequence(Qt::Key_F1), t::kHelpHint);
  AddButtonShortcut(btImport, Qt::CTRL | Qt::Key_I, t::kImportHint);
  AddButtonShortcut(bExportar, Qt::CTRL | Qt::Key_E, t::kExportHint);

  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(6, 1, 6, 1);
  bar->setSpacing(8);
  for (QWidget* control : std::initializer_list<QWidget*>{bInicio, chk, rgE, rgS, rImp, btAjuda,
                                                          bLimpar, btImport, bExportar, btSair}) {
    bar->addWidget(control);
  }
  bar->addStretch();
}

void TfrmLista::CreateGrid() {
  FModel = new TListRowsModel(this);
  SG1 = new QTableView(this);
  SG1->setModel(FModel);
  FDelegate = new TCellDelegate(SG1);
  SG1->setItemDelegate(FDelegate);
  SG1->setWordWrap(false);
  SG1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
  SG1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  SG1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SG1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Name(SG1, "SG1");

  QHeaderView* columns = SG1->horizontalHeader();
  columns->setFixedHeight(TRowHeights::kDefaultRowHeight);
  QFont bold = columns->font();
  bold.setBold(true);
  columns->setFont(bold);
  for (int column = 0; column < TListRowsModel::kColumnCount; ++column) {
    columns->resizeSection(column, kColumnWidths[column]);
  }

  QHeaderView* rows = SG1->verticalHeader();
  rows->setFixedWidth(kRowNumberColumnWidth);
  rows->setMinimumSectionSize(TRowHeights::kDefaultRowHeight);
  rows->setDefaultSectionSize(TRowHeights::kDefaultRowHeight);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  QFont rowNumbers = rows->font();
  rowNumbers.setFamilies({QString::fromLatin1(kRowNumberFontFamily)});
  rows->setFont(rowNumbers);

  // The current cell is drawn bold, so bold text sets the height of a line.
  QFont boldCell = SG1->font();
  boldCell.setBold(true);
  FRowHeights = std::make_unique<TRowHeights>(*rows, QFontMetrics(boldCell).lineSpacing());

  // A list file dropped on the grid is imported; the grid's own drag and drop stays off.
  SG1->viewport()->setAcceptDrops(true);
  SG1->viewport()->installEventFilter(this);

  Panel3 = new THelpPanel(SG1);
  Panel3->setGeometry(kHelpPanelPlace);
  Panel3->hide();
  Name(Panel3, "Panel3");
  bFechar = Panel3->bFechar;
}

void TfrmLista::Connect() {
  for (auto [button, handler] :
       {std::pair{bInicio, &TfrmLista::bInicioClick}, std::pair{btAjuda, &TfrmLista::btAjudaClick},
        std::pair{bLimpar, &TfrmLista::bLimparClick},
        std::pair{btImport, &TfrmLista::btImportClick},
        std::pair{bExportar, &TfrmLista::bExportarClick},
        std::pair{btSair, &TfrmLista::btSairClick}}) {
    connect(button, &QToolButton::clicked, this,
            [this, handler] { RunGuarded(FDialogs, this, handler); });
  }
  connect(bFechar, &QPushButton::clicked, this,
          [this] { RunGuarded(FDialogs, this, &TfrmLista::btAjudaClick); });
  // Every change of the box's state, the program's own included.
  connect(chk, &QCheckBox::toggled, this,
          [this] { RunGuarded(FDialogs, this, &TfrmLista::chkClick); });
  connect(rgE, &TRadioGroup::Clicked, this,
          [this] { RunGuarded(FDialogs, this, &TfrmLista::rgEClick); });
  connect(rgS, &TRadioGroup::Clicked, this,
          [this] { RunGuarded(FDialogs, this, &TfrmLista::rgSClick); });
  connect(SG1, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    Guarded(FDialogs, this, [&] {
      SG1DblClickCell(TListRowsModel::GridRow(index), TListRowsModel::GridColumn(index));
    });
  });
  connect(FDelegate, &TCellDelegate::closeEditor, this,
          [this] { RunGuarded(FDialogs, this, &TfrmLista::SG1EditingDone); });
  connect(FDelegate, &TCellDelegate::EditorLinesChanged, this,
          [this](int row, int lines) { FRowHeights->Grow(row + 1, lines); });
  connect(FModel, &TListRowsModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            FUndo.Forget();
            CellsChanged(TListRowsModel::GridRow(topLeft), TListRowsModel::GridRow(bottomRight));
          });
  // Anywhere in the window but in a cell being edited, whose editor undoes its own typing.
  connect(new QShortcut(kUndoKeys, this), &QShortcut::activated, this,
          [this] { RunGuarded(FDialogs, this, &TfrmLista::Undo); });
  SG1->installEventFilter(this);
}

void TfrmLista::FormCreate() {
  FListFolder = list::ListFolder();
  FListFilePath = list::ListFilePath();
  // Without its folder the window still works; only the saved list is lost.
  Guarded(FDialogs, this, [this] { list::CreateListFolder(FListFolder); });
  FImportSeparator = list::kSemicolon;
  FExportSeparator = list::kSemicolon;
  CellsChanged(1, list::TListRows::LastRow);
  RunGuarded(FDialogs, this, &TfrmLista::LoadList);
}

void TfrmLista::CellsChanged(int firstRow, int lastRow) {
  FRowHeights->Fit(FModel->Rows(), firstRow, lastRow);
  const list::TListRows& rows = FModel->Rows();
  Panel2->setText(t::FooterText(static_cast<qsizetype>(rows.FilledRowCount()),
                                static_cast<qsizetype>(rows.MarkedRowCount())));
}

void TfrmLista::bInicioClick() {
  const QModelIndex first = FModel->CellIndex(list::TListRows::kMarkColumn, 1);
  SG1->setCurrentIndex(first);
  SG1->scrollTo(first, QAbstractItemView::PositionAtTop);
}

void TfrmLista::chkClick() {
  const bool ticked = chk->isChecked();
  FModel->ChangeRows([ticked](list::TListRows& rows) { rows.ApplyTudoNada(ticked); });
}

void TfrmLista::ClearAllNoneBox() {
  chk->setChecked(false);  // when it was ticked, its toggle runs chkClick and unmarks
}

void TfrmLista::rgEClick() {
  FImportSeparator = list::kSeparatorChoices.at(static_cast<std::size_t>(rgE->ItemIndex()));
}

void TfrmLista::rgSClick() {
  FExportSeparator = list::kSeparatorChoices.at(static_cast<std::size_t>(rgS->ItemIndex()));
}

void TfrmLista::btAjudaClick() {
  Panel3->setHidden(!Panel3->isHidden());
}

void TfrmLista::bLimparClick() {
  list::TListRows before = FModel->Rows();
  FModel->ChangeRows([](list::TListRows& rows) { rows.ClearNormalCells(); });
  FUndo.Remember(std::move(before));
}

void TfrmLista::SG1DblClickCell(int ARow, int ACol) {
  FModel->ToggleMark(ACol, ARow);
}

void TfrmLista::SG1SpaceKey() {
  const QModelIndex current = SG1->currentIndex();
  if (current.isValid()) {
    SG1DblClickCell(TListRowsModel::GridRow(current), list::TListRows::kMarkColumn);
  }
}

void TfrmLista::SG1DeleteKey() {
  list::TListRows before = FModel->Rows();
  FModel->ChangeRows([this](list::TListRows& rows) {
    for (const QItemSelectionRange& range : SG1->selectionModel()->selection()) {
      rows.ClearCells(range.left() + 1, range.top() + 1, range.right() + 1, range.bottom() + 1);
    }
  });
  FUndo.Remember(std::move(before));
}

void TfrmLista::Undo() {
  if (!FUndo.CanUndo()) return;
  FModel->ChangeRows([this](list::TListRows& rows) { FUndo.Undo(rows); });
}

void TfrmLista::SG1EditingDone() {
  FRowHeights->Fit(FModel->Rows());
}

void TfrmLista::btImportClick() {
  // The type last chosen comes first, in view when the dialog opens.
  const QString filters = RememberedSpreadsheetImport()
                              ? t::kSpreadsheetFilter + QStringLiteral(";;") + t::kImportFilter
                              : t::kImportFilter + QStringLiteral(";;") + t::kSpreadsheetFilter;
  const std::optional<TSaveChoice> choice = FDialogs.OpenFileAndFilter(
      this, {t::kChooseFileTitle, filters, t::kListFileSuffix, RememberedFolder(fuListFile)});
  if (!choice) return ImportFile(std::nullopt);
  const bool spreadsheet = choice->Filter == t::kSpreadsheetFilter;
  RememberSpreadsheetImport(spreadsheet);
  const list::TSpreadsheetLook look = LookAt(choice->Path);
  if (spreadsheet) return ImportSpreadsheet(choice->Path, look);
  ImportListOrAsk(choice->Path, look);
}

void TfrmLista::SG1DropFile(const QString& fileName) {
  const list::TSpreadsheetLook look = LookAt(fileName);
  if (!look.Looks &&
      t::kSpreadsheetSuffixes.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive)) {
    return ImportSpreadsheet(fileName, look);
  }
  ImportListOrAsk(fileName, look);
}

void TfrmLista::ImportListOrAsk(const QString& name, const list::TSpreadsheetLook& look) {
  if (look.Looks && FDialogs.Ask(this, t::SpreadsheetQuestionText(QFileInfo(name).fileName(), look),
                                 {t::kAsSpreadsheet, t::kAsList}) == kSpreadsheetAnswer) {
    return ImportSpreadsheet(name, look);
  }
  ImportFile(name);
}

void TfrmLista::ImportFile(const std::optional<QString>& name) {
  if (!name) {
    // Cancelled: the message of a file that gave nothing, as it always was.
    FDialogs.ShowMessage(this, ToQString(list::ImportMessage({})));
    ClearAllNoneBox();
    return;
  }
  // A big file is read with a progress box, and can be cancelled.
  std::unique_ptr<TProgress> progress = FDialogs.StartProgress(this, t::kImporting);
  ImportRows(*name, [&](list::TListRows& rows, list::TImportMode mode) {
    const list::TImportResult result = list::ImportListFile(
        rows, FilePath(*name), FImportSeparator, mode,
        [&](std::uint64_t done, std::uint64_t total) {
          return progress->Step(static_cast<qint64>(done), static_cast<qint64>(total));
        });
    // Gone with the reading: a box left behind would come up over the message that follows.
    progress.reset();
    if (!result.Cancelled) FSheetFields.Forget();
    return result;
  });
}

void TfrmLista::ImportSpreadsheet(const QString& name, const list::TSpreadsheetLook& look) {
  const std::filesystem::path path = FilePath(name);
  const TSpreadsheetPreviewer preview = [path](const list::TSpreadsheetOptions& chosen) {
    try {
      return list::PreviewSpreadsheet(path, chosen, TSpreadsheetImportDialog::kPreviewRows);
    } catch (const files::TFileError&) {
      return list::TSpreadsheetPreview{};  // the import itself tells why
    }
  };
  std::optional<list::TSpreadsheetOptions> options =
      FDialogs.SpreadsheetImport(this, StartColumns(preview({}).Reading, look), preview);
  if (!options) return;
  // Every column of the header is kept beside the rows, for captions made of them.
  std::vector<std::u16string> header;
  try {
    header = preview(*options).Reading.HeaderNames;
  } catch (const list::TSpreadsheetColumnError&) {
    // The import itself tells why.
  }
  for (std::size_t column = 1; column <= header.size(); ++column) {
    options->FieldColumns.push_back(list::TColumnChoice::ByNumber(column));
  }
  options->TextWithFields = true;
  std::optional<list::TSpreadsheetReading> reading;
  ImportRows(name, [&](list::TListRows& rows, list::TImportMode mode) {
    list::TImportResult result = list::ImportSpreadsheetFile(rows, path, *options, mode);
    reading = result.Sheet;
    if (header.empty() || !result.Sheet || result.Sheet->HeaderNames != header) {
      FSheetFields.Forget();
    } else {
      FSheetFields.Imported(header, rows, result.FirstRow, result.Fields);
    }
    return result;
  });
  if (!reading) return;
  RememberImportColumns(list::ColumnToRemember(options->NameColumn.Number, *reading),
                        list::ColumnToRemember(options->TextColumn.Number, *reading));
}

void TfrmLista::ImportRows(
    const QString& name,
    const std::function<list::TImportResult(list::TListRows&, list::TImportMode)>& read) {
  const list::TImportMode mode = rImp->ItemIndex() == kClearItem ? list::imClear : list::imAppend;
  std::optional<list::TListRows> before;
  if (mode == list::imClear) before = FModel->Rows();
  list::TImportResult result;
  try {
    result = FModel->ChangeRows([&](list::TListRows& rows) { return read(rows, mode); });
  } catch (const files::TFileError& error) {
    // Refused for its kind (a FIFO, a device), nothing of the system names the file: the
    // message does.
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(error.Path(), ignored);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status) ||
        std::filesystem::is_directory(status)) {
      throw;
    }
    throw std::runtime_error(
        t::CannotReadFileText(QFileInfo(name).absoluteFilePath(), QString::fromUtf8(error.what()))
            .toStdString());
  }
  if (result.Cancelled) return;  // nothing read into the grid, nothing to tell
  RememberFolderOf(fuListFile, name);
  FDialogs.ShowMessage(this, ToQString(list::ImportMessage(result)));
  ClearAllNoneBox();
  // After the unmarking that comes with every import, so that one undo takes back both.
  if (before) FUndo.Remember(std::move(*before));
}

void TfrmLista::bExportarClick() {
  const std::optional<TSaveChoice> choice = FDialogs.SaveFileAndFilter(
      this,
      {t::kChooseFileTitle, t::kExportFilter + QStringLiteral(";;") + t::kSpreadsheetExportFilter,
       t::kListFileSuffix, RememberedFolder(fuListFile)});
  if (!choice || choice->Path.isEmpty()) return;
  if (choice->Filter == t::kSpreadsheetExportFilter) {
    list::ExportSpreadsheet(FilePath(choice->Path), FModel->Rows(), FExportSeparator);
  } else {
    list::ExportList(FilePath(choice->Path), FModel->Rows(), FExportSeparator);
  }
  RememberFolderOf(fuListFile, choice->Path);
}

void TfrmLista::btSairClick() {
  FHandOver.ClearBatchArrays();
  const std::vector<list::TListRow> chosen = FModel->Rows().ChosenRows();
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    FHandOver.BatchFileNames[i] = chosen[i].FileName;
    FHandOver.BatchTexts[i] = chosen[i].Text;
  }
  if (std::optional<list::TSheetFields::TChosen> fields =
          FSheetFields.ChosenValues(FModel->Rows())) {
    FHandOver.SheetColumns = std::move(fields->Names);
    FHandOver.SheetValues = std::move(fields->Values);
  }
  emit RowsHandedOver(!FHandOver.BatchFileNames[0].empty());
  accept();
  SaveList();
}

void TfrmLista::SaveList() {
  const std::optional<list::TFileStamp> stamp = list::FileStampOf(FListFilePath);
  const bool changed = stamp && stamp != FSavedListStamp;
  std::optional<std::vector<list::TListRow>> both;
  if (changed) {
    const int answer =
        FDialogs.Ask(this, t::kSavedListChanged, {t::kKeepBoth, t::kReplace, t::kCancel});
    if (answer == kKeepBothAnswer) {
      both = FModel->ChangeRows(
          [this](list::TListRows& rows) { return list::KeepBoth(rows, FListFilePath); });
    } else if (answer != kReplaceAnswer) {
      return;
    }
  }
  // The grid holds only the first rows of a longer saved list: the whole file is kept first.
  // A file that changed meanwhile is not the one loaded, whose copy the load made.
  if (FSavedListLongerThanGrid && !changed) {
    try {
      list::BackUpSavedList(FListFilePath);
    } catch (const files::TFileError& error) {
      if (error.Path() != list::SavedListBackupPath(FListFilePath)) throw;
      throw std::runtime_error(t::BackupFailedText(QFile::decodeName(error.Path().c_str()),
                                                   QString::fromUtf8(error.what()))
                                   .toStdString());
    }
  }
  FSavedListLongerThanGrid = false;
  if (both) {
    list::SaveListFile(FListFilePath, *both);
    // Rows kept that the grid has no room for: the next save copies them first.
    FSavedListLongerThanGrid = both->size() > FModel->Rows().FilledRows().size();
  } else {
    list::SaveList(FListFilePath, FModel->Rows());
  }
  FSavedListStamp = list::FileStampOf(FListFilePath);
}

void TfrmLista::LoadList() {
  // Told before the reading, so that a change during it counts as a change.
  FSavedListStamp = list::FileStampOf(FListFilePath);
  const list::TImportResult result = FModel->ChangeRows(
      [this](list::TListRows& rows) { return list::LoadSavedList(rows, FListFilePath); });
  ClearAllNoneBox();
  FSavedListLongerThanGrid = result.NotFit > 0;
  if (FSavedListLongerThanGrid) {
    // Copied now, while the file is the one read, so that another window's save cannot take it
    // away first; "Fechar" copies it again (and then says why, should it fail).
    try {
      list::BackUpSavedList(FListFilePath);
    } catch (const files::TFileError&) {
    }
    const std::u16string backupName =
        ToU16(QFile::decodeName(list::SavedListBackupPath(FListFilePath).filename().c_str()));
    FDialogs.ShowMessage(this, ToQString(list::SavedListTooLongMessage(result, backupName)));
  }
}

namespace {

// The one local file a drag carries, or nothing: a list is imported one file at a time.
std::optional<QString> DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().first();
  if (!url.isLocalFile()) return std::nullopt;
  return url.toLocalFile();
}

}  // namespace

bool TfrmLista::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SG1->viewport() && GridDropEvent(event)) return true;
  if (watched == SG1 && event->type() == QEvent::KeyPress) {
    return GridKeyPress(*static_cast<QKeyEvent*>(event));
  }
  return QDialog::eventFilter(watched, event);
}

bool TfrmLista::GridDropEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (!DroppedFile(drag->mimeData())) return false;
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::optional<QString> file = DroppedFile(drop->mimeData());
      if (!file) return false;
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      Guarded(FDialogs, this, [this, &file] { SG1DropFile(*file); });
      return true;
    }
    default:
      return false;
  }
}

void TfrmLista::keyPressEvent(QKeyEvent* event) {
  // Escape ends a cell edit (the editor takes it) and does nothing else: QDialog would hide the
  // window without handing the marked rows over, one Escape too many after an edit. Only the
  // title bar's close box closes without a hand-over.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TfrmLista::GridKeyPress(const QKeyEvent& key) {
  // Keys on the grid itself; a cell being edited has its own editor, which keeps them.
  if (key.modifiers() != Qt::NoModifier) return false;
  switch (key.key()) {
    case Qt::Key_Space:
      RunGuarded(FDialogs, this, &TfrmLista::SG1SpaceKey);
      return true;
    case Qt::Key_Delete:
      RunGuarded(FDialogs, this, &TfrmLista::SG1DeleteKey);
      return true;
    default:
      return false;
  }
}

}  // namespace ui
