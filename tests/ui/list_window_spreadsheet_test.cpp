// Spreadsheet files in the list window: the import dialog (scripted, and the real one driven
// headless), the export for the round trip, the warning for a list format file that a spreadsheet
// wrote, and the whole way from a LibreOffice CSV to pictures.

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include "tests/support/zbar_scan.h"
#include "tests/ui/list_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "text/utf8.h"
#include "ui/common/spreadsheet_import_dialog.h"
#include "ui/list_window/list_window_texts.h"

namespace {

namespace t = ui::list_texts;

// 40 labels as LibreOffice Calc writes them when every text cell is quoted: a header row, a
// comma inside one field and doubled quotes inside another.
std::string LibreOfficeLabels() {
  std::string csv = "\"ficheiro\",\"texto\"\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    std::string text = "Etiqueta " + number;
    if (i == 7) text = "Rua da Paz, 7";
    if (i == 8) text = "lote \"\"especial\"\" ação";
    csv += "\"etiqueta_" + number + "\",\"" + text + "\"\n";
  }
  return csv;
}

struct ListWindowSpreadsheetTest : ListWindowTest {
  void ImportThroughTheDialog(const std::string& bytes,
                              std::optional<list::TSpreadsheetOptions> answer) {
    WriteBytes(PathIn("etiquetas.csv"), bytes);
    dialogs.openAnswers.push_back(QPathIn("etiquetas.csv"));
    dialogs.openFilterAnswers.push_back(t::kSpreadsheetFilter);
    dialogs.sheetAnswers.push_back(answer);
    Widgets(*window).btImport->click();
  }
};

TEST_F(ListWindowSpreadsheetTest, TheSpreadsheetFilterOpensTheImportDialogWithItsPreview) {
  ImportThroughTheDialog(LibreOfficeLabels(), list::TSpreadsheetOptions{});
  ASSERT_EQ(dialogs.sheetPreviews.size(), 1u);
  const list::TSpreadsheetPreview& preview = dialogs.sheetPreviews[0];
  EXPECT_EQ(preview.Rows.size(), 10u);
  EXPECT_EQ(preview.Reading.Separator, u',');
  EXPECT_TRUE(preview.Reading.Header);

  EXPECT_EQ(dialogs.messages.back(),
            "Foram importados 40 códigos.\r\nSeparador detetado: \",\".\r\n"
            "A primeira linha foi lida como cabeçalho.");
  EXPECT_EQ(Cell(kName, 1), u"etiqueta_01");
  EXPECT_EQ(Cell(kText, 7), u"Rua da Paz, 7");
  EXPECT_EQ(Cell(kText, 8), u"lote \"especial\" ação");
  EXPECT_EQ(Cell(kName, 40), u"etiqueta_40");
  EXPECT_TRUE(Cell(kName, 41).empty());
}

TEST_F(ListWindowSpreadsheetTest, CancellingTheDialogImportsNothing) {
  Fill(1, u"antes", u"fica");
  ImportThroughTheDialog(LibreOfficeLabels(), std::nullopt);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Cell(kName, 1), u"antes");
}

TEST_F(ListWindowSpreadsheetTest, ACsvDroppedOnTheGridOpensTheDialogAndAListFileDoesNot) {
  WriteBytes(PathIn("folha.CSV"), "a;1\r\nb;2\r\n");
  dialogs.sheetAnswers.push_back(list::TSpreadsheetOptions{});
  EXPECT_TRUE(DropOnGrid(*window, {QUrl::fromLocalFile(QPathIn("folha.CSV"))}));
  EXPECT_TRUE(dialogs.sheetAnswers.empty());
  EXPECT_EQ(Cell(kText, 2), u"2");
}

TEST_F(ListWindowSpreadsheetTest, ExportedAsCsvAndImportedAgainTheRowsAreTheSame) {
  const std::vector<list::TListRow> rows = {
      {u"um", u"a; b, \"c\""}, {u"dois", u"linha\r\noutra"}, {u"東京", u" espaços "}};
  for (std::size_t i = 0; i < rows.size(); ++i) Fill(int(i) + 1, rows[i].FileName, rows[i].Text);
  dialogs.saveAnswers.push_back(QPathIn("exportada.csv"));
  dialogs.saveFilterAnswers.push_back(t::kSpreadsheetExportFilter);
  Widgets(*window).bExportar->click();
  EXPECT_EQ(ReadBytes(PathIn("exportada.csv")).substr(0, 22),
            "\xEF\xBB\xBF"
            "FICHEIRO;TEXTO\r\num;");

  Widgets(*window).bLimpar->click();
  dialogs.openAnswers.push_back(QPathIn("exportada.csv"));
  dialogs.openFilterAnswers.push_back(t::kSpreadsheetFilter);
  dialogs.sheetAnswers.push_back(list::TSpreadsheetOptions{});
  Widgets(*window).btImport->click();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(Cell(kName, int(i) + 1), rows[i].FileName);
    EXPECT_EQ(Cell(kText, int(i) + 1), rows[i].Text);
  }
}

TEST_F(ListWindowSpreadsheetTest, AListFileThatASpreadsheetWroteIsImportedAsBeforeWithAWarning) {
  WriteBytes(PathIn("etiquetas.csv"), LibreOfficeLabels());
  Widgets(*window).rgE->Item(1)->click();  // comma
  dialogs.openAnswers.push_back(QPathIn("etiquetas.csv"));
  Widgets(*window).btImport->click();
  EXPECT_EQ(Cell(kName, 1), u"\"ficheiro\"");
  EXPECT_EQ(dialogs.messages.back(),
            "Foram importados 41 códigos.\r\nO ficheiro parece uma folha de cálculo (campos "
            "entre aspas): importa-o escolhendo \"Folha de cálculo\" no tipo de ficheiro.");
}

TEST_F(ListWindowSpreadsheetTest, FromTheCsvToPicturesThatReadBackWithoutQuotes) {
  // Made first, as the program makes it: its creation empties the hand-over.
  ui::TForm1 form{dialogs, handOver};
  ImportThroughTheDialog(LibreOfficeLabels(), list::TSpreadsheetOptions{});
  Widgets(*window).chk->click();  // "Tudo/Nada": every row
  Widgets(*window).btSair->click();
  ASSERT_EQ(handOver.CountBatchRows(), 40);
  form.show();
  Widgets(form).rbSel->Item(1)->click();  // "Vários códigos"
  dialogs.folderAnswers.push_back(folder.path());
  Widgets(form).bPasta->click();
  Widgets(form).bGerar->setEnabled(true);
  Widgets(form).bGerar->click();
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().toStdString();
  EXPECT_TRUE(dialogs.messages.back().startsWith("Foram gerados 40 códigos"))
      << dialogs.messages.back().toStdString();
  EXPECT_EQ(test_support::ZbarScan(PathIn("etiqueta_01.jpg").string()), "Etiqueta 01");
  EXPECT_EQ(test_support::ZbarScan(PathIn("etiqueta_07.jpg").string()), "Rua da Paz, 7");
  EXPECT_EQ(test_support::ZbarScan(PathIn("etiqueta_08.jpg").string()),
            text::EncodeUtf8(u"lote \"especial\" ação"));
  EXPECT_TRUE(std::filesystem::exists(PathIn("etiqueta_40.jpg")));
}

// The real dialog, headless: its choices follow the detection, the preview follows the choices.
TEST_F(ListWindowSpreadsheetTest, TheDialogShowsTheDetectionAndThePreviewFollowsTheChoices) {
  WriteBytes(PathIn("tres.csv"), "id;nome;texto\r\n1;a;Olá\r\n2;b;Adeus\r\n");
  const auto path = PathIn("tres.csv");
  ui::TSpreadsheetImportDialog dialog([&](const list::TSpreadsheetOptions& options) {
    return list::PreviewSpreadsheet(path, options, ui::TSpreadsheetImportDialog::kPreviewRows);
  });
  auto* separator = dialog.findChild<QComboBox*>("cbSeparator");
  auto* header = dialog.findChild<QCheckBox*>("chkHeader");
  auto* names = dialog.findChild<QComboBox*>("cbFicheiro");
  auto* texts = dialog.findChild<QComboBox*>("cbTexto");
  auto* preview = dialog.findChild<QTableWidget*>("gPreview");
  ASSERT_TRUE(separator && header && names && texts && preview);
  EXPECT_EQ(separator->currentText(), "Automático");
  EXPECT_EQ(dialog.findChild<QLabel*>("lDetected")->text(), "Separador detetado: \";\".");
  EXPECT_TRUE(header->isChecked());
  EXPECT_EQ(names->count(), 3);
  EXPECT_EQ(names->itemText(1), "nome");
  EXPECT_EQ(preview->item(0, 0)->text(), "1");  // columns 1 and 2 until chosen

  names->setCurrentIndex(1);
  texts->setCurrentIndex(2);
  ASSERT_EQ(preview->rowCount(), 2);
  EXPECT_EQ(preview->item(0, 0)->text(), "a");
  EXPECT_EQ(preview->item(1, 1)->text(), "Adeus");

  header->click();  // the first line is data after all
  EXPECT_EQ(preview->rowCount(), 3);
  EXPECT_EQ(names->itemText(1), "Coluna 2");
  const list::TSpreadsheetOptions options = dialog.Options();
  EXPECT_EQ(options.Header, false);
  EXPECT_EQ(options.NameColumn.Number, 2u);
  EXPECT_EQ(options.TextColumn.Number, 3u);
  EXPECT_FALSE(options.Separator.has_value());
  separator->setCurrentIndex(2);  // ","
  EXPECT_EQ(dialog.Options().Separator, u',');
  EXPECT_EQ(names->count(), 2);  // one column only, and room for two choices
}

// A first line of a million columns (megabytes) still gives the preview its rows, and the dialog
// says how many columns it does not offer.
TEST_F(ListWindowSpreadsheetTest, APreviewOfAMillionColumnsShowsTheFirstAndCountsTheRest) {
  std::string wide;
  for (int column = 1; column <= 1000000; ++column) wide += "c" + std::to_string(column) + ",";
  wide.back() = '\n';
  WriteBytes(PathIn("larga.csv"), wide + "a,b\n");
  const auto path = PathIn("larga.csv");
  ui::TSpreadsheetImportDialog dialog([&](const list::TSpreadsheetOptions& options) {
    return list::PreviewSpreadsheet(path, options, ui::TSpreadsheetImportDialog::kPreviewRows);
  });
  auto* preview = dialog.findChild<QTableWidget*>("gPreview");
  ASSERT_TRUE(preview);
  ASSERT_EQ(preview->rowCount(), 2);
  EXPECT_EQ(preview->item(1, 1)->text(), "b");
  EXPECT_EQ(dialog.findChild<QComboBox*>("cbTexto")->count(), 256);
  EXPECT_EQ(dialog.findChild<QLabel*>("lDetected")->text(),
            "Separador detetado: \",\". A primeira linha tem 1000000 colunas: mostram-se as "
            "primeiras 256; há mais 999744.");
}

}  // namespace
