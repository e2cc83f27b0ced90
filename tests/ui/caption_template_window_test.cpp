// Caption templates in the window: a spreadsheet imported keeps its header and each row's values
// beside the grid, the sheet dialog's template box names them, and the sheets print a line for
// each template while the rows keep their file names; without those columns a template naming one
// is refused.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "tests/support/pdf_text.h"
#include "tests/ui/list_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/label_sheet_dialog.h"
#include "ui/list_window/list_window_texts.h"

namespace {

namespace t = ui::list_texts;

// A LibreOffice export: the code names the files, the address is the text, and the product and
// its price are for the caption.
constexpr char kProducts[] =
    "Código;Produto;Preço;URL\n"
    "A1;Açúcar mascavado 1 kg;\"18,13 €\";https://loja.example.pt/a1\n"
    "B2;Café moído;\"4,50 €\";https://loja.example.pt/b2\n";

ui::TSheetChoice TemplateChoice(const std::u16string& lines) {
  ui::TSheetChoice choice;
  choice.Caption = ui::TCaptionKind::kTemplate;
  choice.CaptionTemplate = lines;
  return choice;
}

struct CaptionTemplateWindowTest : ListWindowTest {
  // Made first, as the program makes it: its creation empties the hand-over.
  ui::TForm1 form{dialogs, handOver};

  void ImportProducts() {
    WriteBytes(PathIn("produtos.csv"), kProducts);
    dialogs.openAnswers.push_back(QPathIn("produtos.csv"));
    dialogs.openFilterAnswers.push_back(t::kSpreadsheetFilter);
    list::TSpreadsheetOptions options;
    options.NameColumn = list::TColumnChoice::ByName(u"Código");
    options.TextColumn = list::TColumnChoice::ByName(u"URL");
    dialogs.sheetAnswers.push_back(options);
    Widgets(*window).btImport->click();
  }
  void HandEveryRowOver() {
    // "Tudo/Nada": every row (an import clears the box; "Fechar" leaves it ticked).
    if (!Widgets(*window).chk->isChecked()) Widgets(*window).chk->click();
    Widgets(*window).btSair->click();
  }
  // "Folha…" in "Vários códigos", the sheet dialog answered with answers, the PDF saved as pdf.
  void WriteSheets(std::deque<std::optional<ui::TSheetChoice>> answers, const QString& pdf) {
    form.show();
    Widgets(form).rbSel->Item(1)->click();
    Widgets(form).bGerar->setEnabled(handOver.CountBatchRows() > 0);  // as "Fechar" makes it
    dialogs.labelSheetAnswers = std::move(answers);
    dialogs.saveAnswers = {pdf};
    WidgetOf<QPushButton>(form, "bFolha")->click();
  }
};

TEST_F(CaptionTemplateWindowTest, TwoTemplatesGiveTwoCaptionLinesWhileTheRowsKeepTheirNames) {
  ImportProducts();
  HandEveryRowOver();
  ASSERT_EQ(handOver.CountBatchRows(), 2);
  EXPECT_EQ(handOver.BatchFileNames[0], u"A1");
  EXPECT_EQ(handOver.BatchTexts[1], u"https://loja.example.pt/b2");
  EXPECT_EQ(handOver.SheetColumns,
            (std::vector<std::u16string>{u"Código", u"Produto", u"Preço", u"URL"}));

  WriteSheets({TemplateChoice(u"{Produto}\n{n}: {Preço}")}, QPathIn("etiquetas.pdf"));
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().toStdString();
  ASSERT_TRUE(dialogs.labelSheetRefusals.empty());
  EXPECT_TRUE(dialogs.messages.back().startsWith("Foram gerados 2 códigos"))
      << dialogs.messages.back().toStdString();
  const std::string text = test_support::PdfText(PathIn("etiquetas.pdf").string());
  for (const char* lines : {"Açúcar mascavado 1 kg\n1: 18,13 €", "Café moído\n2: 4,50 €"}) {
    EXPECT_NE(text.find(lines), std::string::npos) << lines << " in:\n" << text;
  }
  // The caption is the template's alone: neither file names nor texts.
  EXPECT_EQ(text.find("A1"), std::string::npos) << text;
  EXPECT_EQ(text.find("https"), std::string::npos) << text;
  // The template is remembered with its kind.
  EXPECT_EQ(dialogs.labelSheetShown.size(), 1u);
  WriteSheets({std::nullopt}, QPathIn("nada.pdf"));
  EXPECT_EQ(dialogs.labelSheetShown.back().CaptionTemplate, u"{Produto}\n{n}: {Preço}");
}

// A template naming a column the rows do not have is refused as the dialog refuses it: a column
// the spreadsheet lacks, and any column once the rows no longer match the import (a cell edited,
// a plain list imported). {n} and fixed text need no column.
TEST_F(CaptionTemplateWindowTest, AColumnTheRowsDoNotHaveIsRefused) {
  const QString noSheet =
      "As linhas não vêm de uma folha de cálculo importada com cabeçalho: não há coluna "
      "«Produto».";
  ImportProducts();
  HandEveryRowOver();
  WriteSheets({TemplateChoice(u"{Marca}"), TemplateChoice(u"{Produto}\n{Preço}\n{n}"),
               TemplateChoice(u"{Produto"), TemplateChoice(u" \n"), std::nullopt},
              QPathIn("x.pdf"));
  ASSERT_EQ(dialogs.labelSheetRefusals.size(), 4u);
  EXPECT_EQ(dialogs.labelSheetRefusals[0],
            "A folha de cálculo importada não tem a coluna «Marca».");
  EXPECT_EQ(dialogs.labelSheetRefusals[1], "A legenda tem no máximo duas linhas.");
  EXPECT_TRUE(dialogs.labelSheetRefusals[2].startsWith("O modelo da legenda não serve: "));
  EXPECT_EQ(dialogs.labelSheetRefusals[3], "Escreve o modelo da legenda.");

  // An edited row no longer matches its imported values.
  window->show();
  Set(kText, 2, u"https://loja.example.pt/outra");
  HandEveryRowOver();
  EXPECT_TRUE(handOver.SheetColumns.empty());
  dialogs.labelSheetRefusals.clear();
  WriteSheets({TemplateChoice(u"{Produto}"), TemplateChoice(u"Lote {n:03}")}, QPathIn("n.pdf"));
  EXPECT_EQ(dialogs.labelSheetRefusals, std::vector<QString>{noSheet});
  const std::string text = test_support::PdfText(PathIn("n.pdf").string());
  EXPECT_NE(text.find("Lote 002"), std::string::npos) << text;

  // A plain list imported after the spreadsheet leaves no column known.
  window->show();
  ImportProducts();
  WriteBytes(PathIn("lista.txt"), "c3;https://loja.example.pt/c3\n");
  dialogs.openAnswers.push_back(QPathIn("lista.txt"));
  dialogs.openFilterAnswers.push_back(t::kImportFilter);
  Widgets(*window).btImport->click();
  HandEveryRowOver();
  EXPECT_EQ(handOver.CountBatchRows(), 1);
  EXPECT_TRUE(handOver.SheetColumns.empty());
}

// The real dialog: the template box offers {n} and the header's names, a field chosen goes into
// the box, and a column the header lacks is told in red with OK greyed and no thumbnail.
TEST(CaptionTemplateDialogTest, OffersTheHeadersNamesAndRefusesAnUnknownColumn) {
  const ui::TSheetPreviewer preview = [](const ui::TSheetChoice&, int width) {
    QImage page(width, width * 297 / 210, QImage::Format_Grayscale8);
    page.fill(255);
    return page;
  };
  ui::TLabelSheetDialog dialog(sheet::BuiltInLayouts(), ui::TSheetChoice{}, {u"Produto", u"Preço"},
                               preview);
  auto* kind = WidgetOf<QComboBox>(dialog, "cbLegenda");
  auto* box = WidgetOf<QPlainTextEdit>(dialog, "meModelo");
  auto* fields = WidgetOf<QComboBox>(dialog, "cbCampos");
  auto* refusal = WidgetOf<QLabel>(dialog, "lSemCodigo");
  auto* ok = WidgetOf<QPushButton>(dialog, "bOk");
  // The described choices stay, the default first.
  EXPECT_EQ(kind->currentText(), "Nome do ficheiro");
  EXPECT_FALSE(box->isEnabled());
  ASSERT_EQ(fields->count(), 4);
  EXPECT_EQ(fields->itemText(1), "{n}");
  EXPECT_EQ(fields->itemText(3), "{Preço}");

  kind->setCurrentIndex(kind->findText("Modelo"));
  EXPECT_TRUE(box->isEnabled());
  EXPECT_FALSE(ok->isEnabled());  // an empty template makes no caption
  emit fields->activated(2);
  EXPECT_EQ(box->toPlainText(), "{Produto}");
  EXPECT_EQ(fields->currentIndex(), 0);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(WidgetOf<QLabel>(dialog, "lMiniatura")->pixmap().isNull());

  box->setPlainText("{Produto}\n{Marca}");
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_FALSE(refusal->isHidden());
  EXPECT_EQ(refusal->text(), "A folha de cálculo importada não tem a coluna «Marca».");
  EXPECT_TRUE(WidgetOf<QLabel>(dialog, "lMiniatura")->pixmap().isNull());
  box->setPlainText("{Produto}\n{ Preço }");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_TRUE(dialog.Choice().CaptionTemplate == u"{Produto}\n{ Preço }");
}

}  // namespace
