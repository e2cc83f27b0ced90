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
  dialogs.askAnswers.push_back(1);  // "Lista"
  Widgets(*window).btImport->click();
  EXPECT_EQ(Cell(kName, 1), u"\"ficheiro\"");
  EXPECT_EQ(dialogs.messages.back(),
            "Foram importados 41 códigos.\r\nO ficheiro parece uma folha de cálculo (campos "
            "entre aspas): importa-o escolhendo \"Folha de cálculo\" no tipo de ficheiro.");
}

// Products as LibreOffice Calc exports them with its defaults: a header row, ";", the texts in
// quotes, accents in UTF-8.
constexpr char kProducts[] =
    "C\xC3\xB3"
    "digo;Produto;Pre\xC3\xA7o;URL\n"
    "A-1;\"A\xC3\xA7\xC3\xBA"
    "car mascavado 1 kg\";18,13 \xE2\x82\xAC;https://loja.pt/a1\n"
    "A-2;\"Farinha T65; 1 kg\";2,10 \xE2\x82\xAC;https://loja.pt/a2\n"
    "A-3;\"Sal \"\"fino\"\"\";0,80 \xE2\x82\xAC;https://loja.pt/a3\n";

list::TSpreadsheetOptions Columns(std::size_t name, std::size_t text) {
  list::TSpreadsheetOptions options;
  options.NameColumn = list::TColumnChoice::ByNumber(name);
  options.TextColumn = list::TColumnChoice::ByNumber(text);
  return options;
}

// Chosen with the list's file type or dropped, the export leads through the question to the
// import dialog on its code and URL columns; "Lista" reads it as a list, as it always was.
TEST_F(ListWindowSpreadsheetTest, ASpreadsheetTakenForAListIsAskedAbout) {
  WriteBytes(PathIn("produtos.csv"), kProducts);
  const list::TSpreadsheetOptions codeAndUrl = Columns(1, 4);
  struct TCase {
    const char* Name;
    bool Dropped;
    int Answer;  // 0: "Folha de cálculo", 1: "Lista"
  };
  for (const TCase c : {TCase{"chosen", false, 0}, TCase{"dropped", true, 0},
                        TCase{"chosen_as_a_list", false, 1}, TCase{"dropped_as_a_list", true, 1}}) {
    SCOPED_TRACE(c.Name);
    dialogs.askAnswers.push_back(c.Answer);
    if (c.Answer == 0) dialogs.sheetAnswers.push_back(codeAndUrl);
    if (c.Dropped) {
      EXPECT_TRUE(DropOnGrid(*window, {QUrl::fromLocalFile(QPathIn("produtos.csv"))}));
    } else {
      dialogs.openAnswers.push_back(QPathIn("produtos.csv"));  // the first type: the list's
      Widgets(*window).btImport->click();
    }
    EXPECT_TRUE(dialogs.errors.empty());
    ASSERT_TRUE(dialogs.askAnswers.empty());
    EXPECT_EQ(dialogs.questions.back(),
              "O ficheiro \"produtos.csv\" parece uma folha de cálculo: tem as colunas «Código», "
              "«Produto», «Preço», «URL», separadas por \";\".\r\n\r\nFolha de cálculo: importa-o "
              "pelas colunas (FICHEIRO: «Código», TEXTO: «URL»), que ainda podes mudar.\r\nLista: "
              "lê cada linha como uma linha da lista: o nome do ficheiro até ao primeiro separador "
              "e todo o resto, aspas e outros campos incluídos, como texto do código.");
    EXPECT_EQ(dialogs.questionButtons.back(), (QStringList{"Folha de cálculo", "Lista"}));
    if (c.Answer == 0) {
      EXPECT_TRUE(dialogs.sheetAnswers.empty());
      EXPECT_EQ(dialogs.sheetStarts.back().NameColumn.Number, 1u);
      EXPECT_EQ(dialogs.sheetStarts.back().TextColumn.Number, 4u);
      EXPECT_EQ(dialogs.sheetPreviews.back().Rows.front().Text, u"https://loja.pt/a1");
      EXPECT_EQ(dialogs.messages.back(),
                "Foram importados 3 códigos.\r\nSeparador detetado: \";\".\r\n"
                "A primeira linha foi lida como cabeçalho.");
      EXPECT_EQ(Cell(kName, 1), u"A-1");
      EXPECT_EQ(Cell(kText, 3), u"https://loja.pt/a3");
    } else {
      EXPECT_TRUE(dialogs.messages.back().startsWith("Foram importados 4 códigos."));
      EXPECT_EQ(Cell(kName, 1), u"Código");
      EXPECT_EQ(Cell(kText, 2), u"\"Açúcar mascavado 1 kg\";18,13 €;https://loja.pt/a1");
    }
  }
}

// A list, and a spreadsheet chosen with its own type, are not asked about.
TEST_F(ListWindowSpreadsheetTest, AListOrAChosenSpreadsheetIsNotAskedAbout) {
  WriteBytes(PathIn("lista.txt"), "foto1;https://a.pt/?x=1;y=2\r\nfoto2;https://a.pt/?x=2;y=3\r\n");
  dialogs.openAnswers.push_back(QPathIn("lista.txt"));
  Widgets(*window).btImport->click();
  EXPECT_EQ(Cell(kText, 1), u"https://a.pt/?x=1;y=2");
  ImportThroughTheDialog(kProducts, list::TSpreadsheetOptions{});
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

// The file type and the columns last chosen come back at the next import; a column the next file
// lacks falls back to the guess.
TEST_F(ListWindowSpreadsheetTest, TheImportRemembersTheTypeAndTheColumns) {
  auto openedOn = [&] {
    return std::pair{dialogs.sheetStarts.back().NameColumn.Number,
                     dialogs.sheetStarts.back().TextColumn.Number};
  };
  ImportThroughTheDialog(kProducts, Columns(2, 4));
  EXPECT_EQ(Cell(kName, 1), u"Açúcar mascavado 1 kg");
  EXPECT_EQ(dialogs.openAsked.back().Filter.section(";;", 0, 0), t::kImportFilter);

  ImportThroughTheDialog(kProducts, Columns(2, 4));  // the user keeps them
  EXPECT_EQ(dialogs.openAsked.back().Filter.section(";;", 0, 0), t::kSpreadsheetFilter);
  EXPECT_EQ(openedOn(), std::pair(std::size_t{2}, std::size_t{4}));

  // Both moved, under headers the reading does not know: found by their names, not guessed.
  ImportThroughTheDialog("Ref;Produto;Link;URL\nB-1;\"Mel\";https://a.pt;https://loja.pt/b1\n",
                         Columns(2, 4));
  EXPECT_EQ(openedOn(), std::pair(std::size_t{2}, std::size_t{4}));
  EXPECT_EQ(dialogs.sheetStarts.back().Header, true);
  // Both gone: the guess.
  ImportThroughTheDialog("Ref;Nome;Link\nB-1;\"Mel\";https://loja.pt/b1\n",
                         list::TSpreadsheetOptions{});
  EXPECT_EQ(openedOn(), std::pair(std::size_t{1}, std::size_t{3}));

  dialogs.openAnswers.push_back(QPathIn("etiquetas.csv"));
  dialogs.openFilterAnswers.push_back(t::kImportFilter);
  dialogs.askAnswers.push_back(1);
  Widgets(*window).btImport->click();
  dialogs.openAnswers.push_back(std::nullopt);
  Widgets(*window).btImport->click();
  EXPECT_EQ(dialogs.openAsked.back().Filter.section(";;", 0, 0), t::kImportFilter);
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
  ui::TSpreadsheetImportDialog dialog(
      [&](const list::TSpreadsheetOptions& options) {
        return list::PreviewSpreadsheet(path, options, ui::TSpreadsheetImportDialog::kPreviewRows);
      },
      list::TSpreadsheetOptions{});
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
  ui::TSpreadsheetImportDialog dialog(
      [&](const list::TSpreadsheetOptions& options) {
        return list::PreviewSpreadsheet(path, options, ui::TSpreadsheetImportDialog::kPreviewRows);
      },
      list::TSpreadsheetOptions{});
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
