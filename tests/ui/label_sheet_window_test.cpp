// "Folha de etiquetas (PDF)…" and Ctrl+P in "Vários códigos": the rows handed over as label
// sheets, written into a PDF or printed, read back label by label with zbar.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "sheet/sheet_layout.h"
#include "tests/support/rendered_page.h"
#include "tests/support/zbar_scan.h"
#include "tests/ui/batch_mode_fixture.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/window_widgets.h"
#include "text/utf8.h"
#include "ui/common/label_sheet_dialog.h"
#include "ui/common/radio_group.h"
#include "ui/common/sheet_choice.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

constexpr int kDpi = 150;

std::vector<TRow> NumberedRows(int count) {
  std::vector<TRow> rows;
  for (int row = 1; row <= count; ++row) {
    const std::u16string number = text::DecodeUtf8(std::to_string(row)).value();
    rows.push_back({u"etiqueta-" + number, u"Código número " + number});
  }
  return rows;
}

sheet::TSheetLayout Layout(const std::string& name) {
  for (const sheet::TSheetLayout& layout : sheet::BuiltInLayouts()) {
    if (layout.Name == name) return layout;
  }
  ADD_FAILURE() << "no layout " << name;
  return {};
}

int Pixels(double mm) {
  return static_cast<int>(mm / 25.4 * kDpi + 0.5);
}

struct LabelSheetWindowTest : BatchModeTest {
  QPushButton* Folha() const { return WidgetOf<QPushButton>(form, "bFolha"); }
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  // The sheet dialog answered with choice, the save dialog with pdf.
  void WriteSheets(const ui::TSheetChoice& choice, const QString& pdf) {
    dialogs.labelSheetAnswers = {choice};
    dialogs.saveAnswers = {pdf};
    Folha()->click();
  }

  // What zbar reads from each label of pdf that rows fill from start (from 1), one label after
  // the other across the sheets ("" for a blank label), and how many pages pdf has.
  std::vector<std::string> ReadLabels(const QString& pdf, const sheet::TSheetLayout& layout,
                                      int start, int rows, int& pages) {
    const int perSheet = sheet::LabelsPerSheet(layout);
    std::vector<std::string> read;
    test_support::TGreyPicture page;
    pages = 0;
    for (int label = start - 1; label < start - 1 + rows; ++label) {
      if (label / perSheet + 1 != pages) {
        page =
            test_support::RenderPage(pdf.toStdString(), ++pages, kDpi, Path("page").toStdString());
        if (page.Grey.empty()) return {"(no page " + std::to_string(pages) + ")"};
      }
      const sheet::TLabelBox box = sheet::LabelBox(layout, label % perSheet);
      const std::string cut = Path("label.pgm").toStdString();
      test_support::WriteCut(page, Pixels(box.XMm), Pixels(box.YMm), Pixels(box.WidthMm),
                             Pixels(box.HeightMm), cut);
      const std::string text = test_support::ZbarScan(cut);
      // zbarimg's status 4: no symbol found.
      read.push_back(text == "(zbarimg status 1024)" ? "" : text);
    }
    if (!test_support::RenderPage(pdf.toStdString(), pages + 1, kDpi, Path("past").toStdString())
             .Grey.empty()) {
      ++pages;  // a page past the last label: the count tells
    }
    return read;
  }
};

std::vector<std::string> Texts(const std::vector<TRow>& rows) {
  std::vector<std::string> texts;
  for (const TRow& row : rows) texts.push_back(text::EncodeUtf8(row.text));
  return texts;
}

// Every code of the PDF reads back in row order from the start label, across sheets, with each
// caption kind and code size; the summary names the codes, the sheets and the file.
TEST_F(LabelSheetWindowTest, TheSheetsHoldEveryRowsCodeInOrderFromTheStartLabel) {
  std::vector<TRow> longName = NumberedRows(2);
  longName[1].fileName = std::u16string(2000, u'W');
  struct TCase {
    const char* name;
    std::vector<TRow> rows;
    const char* layout;
    ui::TCaptionKind caption;
    int start;
    std::optional<double> codeMm;
    int pages;
    QString done;
  };
  const std::vector<TCase> cases = {
      {"first start's choices", NumberedRows(3), "L7160", ui::TCaptionKind::kName, 1, std::nullopt,
       1, "Foram gerados 3 códigos em 1 folha de etiquetas L7160"},
      {"a caption of 2000 characters, cut to fit its label", longName, "L7160",
       ui::TCaptionKind::kName, 1, std::nullopt, 1,
       "Foram gerados 2 códigos em 1 folha de etiquetas L7160"},
      {"text captions across two sheets from label 20", NumberedRows(4), "L7160",
       ui::TCaptionKind::kText, 20, std::nullopt, 2,
       "Foram gerados 4 códigos em 2 folhas de etiquetas L7160"},
      {"no captions, codes of 15 mm, Letter", NumberedRows(1), "5160", ui::TCaptionKind::kNone, 30,
       15.0, 1, "Foi gerado 1 código em 1 folha de etiquetas 5160"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    dialogs.messages.clear();
    HandOver(test.rows);
    const QString pdf = Path("etiquetas.pdf");
    WriteSheets({test.layout, test.caption, test.start, test.codeMm}, pdf);
    int pages = 0;
    EXPECT_EQ(
        ReadLabels(pdf, Layout(test.layout), test.start, static_cast<int>(test.rows.size()), pages),
        Texts(test.rows));
    EXPECT_EQ(pages, test.pages);
    // "Verificar cada código" is on at the first start: every label is read back.
    const int labels = static_cast<int>(test.rows.size());
    EXPECT_EQ(dialogs.messages,
              std::vector<QString>{test.done + ", no ficheiro:\n" + pdf +
                                   "\nLidas de volta: " + QString::number(labels) +
                                   (labels == 1 ? " etiqueta." : " etiquetas.")});
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_TRUE(Widgets(form).StatusBar1->currentMessage().isEmpty());
  }
}

// "Cópias de cada etiqueta": each row's labels follow one another, across the sheet's end, the
// first page's thumbnail shows them so, and the summary counts every label.
TEST_F(LabelSheetWindowTest, EachRowsCopiesFollowOneAnother) {
  const std::vector<TRow> rows = NumberedRows(3);
  HandOver(rows);
  const QString pdf = Path("copias.pdf");
  WriteSheets({"L7160", ui::TCaptionKind::kName, 17, std::nullopt, 3}, pdf);
  int pages = 0;
  const std::vector<std::string> one = Texts(rows);
  EXPECT_EQ(ReadLabels(pdf, Layout("L7160"), 17, 9, pages),
            (std::vector<std::string>{one[0], one[0], one[0], one[1], one[1], one[1], one[2],
                                      one[2], one[2]}));
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{
                "Foram gerados 9 códigos em 2 folhas de etiquetas L7160, no ficheiro:\n" + pdf +
                "\nLidas de volta: 9 etiquetas."});

  ui::TLabelSheetDialog dialog(sheet::BuiltInLayouts(),
                               {"L7160", ui::TCaptionKind::kName, 1, std::nullopt, 4}, {},
                               [](const ui::TSheetChoice&, int width) {
                                 QImage page(width, width, QImage::Format_Grayscale8);
                                 page.fill(255);
                                 return page;
                               });
  auto* copies = WidgetOf<QSpinBox>(dialog, "seCopias");
  EXPECT_EQ(copies->value(), 4);
  copies->setValue(2);
  EXPECT_EQ(dialog.Choice().Copies, 2);
}

// The save dialog asks for a PDF where the folder bar points; a cancel at either dialog writes
// nothing and says nothing.
TEST_F(LabelSheetWindowTest, ACancelAtEitherDialogWritesNothing) {
  HandOver(NumberedRows(2));
  dialogs.folderAnswers = {folder.path()};
  Widgets(form).bPasta->click();
  dialogs.labelSheetAnswers = {std::nullopt};
  Folha()->click();
  EXPECT_TRUE(dialogs.saveAsked.empty());
  dialogs.labelSheetAnswers = {ui::TSheetChoice{}};
  dialogs.saveAnswers = {std::nullopt};
  Folha()->click();
  ASSERT_EQ(dialogs.saveAsked.size(), 1u);
  EXPECT_EQ(dialogs.saveAsked[0].Filter, "PDF (*.pdf)");
  EXPECT_EQ(dialogs.saveAsked[0].DefaultSuffix, "pdf");
  EXPECT_EQ(dialogs.saveAsked[0].Folder, folder.path());
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

// A text that fits no symbol leaves its label blank and is told in the batch run's words; when
// no row gives a code, no file is made (an earlier one stays) and the message says why.
TEST_F(LabelSheetWindowTest, RowsThatGiveNoCodeLeaveBlankLabelsOrNoFile) {
  const std::u16string tooLong(3000, u'x');
  HandOver({{u"a", u"primeira"}, {u"b", tooLong}, {u"c", u"terceira"}});
  const QString pdf = Path("etiquetas.pdf");
  WriteSheets({}, pdf);
  int pages = 0;
  EXPECT_EQ(ReadLabels(pdf, Layout("L7160"), 1, 3, pages),
            (std::vector<std::string>{"primeira", "", "terceira"}));
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{"Foram gerados 2 códigos em 1 folha de etiquetas L7160, no "
                                 "ficheiro:\n" +
                                 pdf +
                                 "\nTexto longo demais para um código, nada gravado (linhas 2)."
                                 "\nAs etiquetas dessas linhas ficaram em branco."
                                 "\nLidas de volta: 2 etiquetas."});

  dialogs.messages.clear();
  HandOver({{u"a", tooLong}, {u"b", tooLong}});
  WriteSheets({}, pdf);
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{"Nenhuma linha deu um código: não foi gravada nenhuma folha."
                                 "\nTexto longo demais para um código, nada gravado (linhas 1, "
                                 "2)."});
  EXPECT_EQ(ReadLabels(pdf, Layout("L7160"), 1, 3, pages),
            (std::vector<std::string>{"primeira", "", "terceira"}));
  EXPECT_EQ(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files), QStringList{"etiquetas.pdf"});

  dialogs.messages.clear();
  HandOver({});
  form.bFolhaClick();  // the button is greyed; no dialog opens
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{"Não há linhas marcadas em \"Dados para os códigos\": não foi "
                                 "gravada nenhuma folha."});
  EXPECT_TRUE(dialogs.errors.empty());
}

// With "Verificar cada código" (on until turned off) the sheets written are read back label by
// label: the summary counts the labels read and names, by sheet, label and row, one whose modules
// are a pixel at 300 dpi. Turned off, nothing is read back.
TEST_F(LabelSheetWindowTest, VerifyEachReadsTheSheetsBackAndNamesTheLabelsThatDoNot) {
  HandOver({{u"um", u"Código um"}, {u"longo", std::u16string(1000, u'x')}, {u"três", u"três"}});
  const QString pdf = Path("etiquetas.pdf");
  ASSERT_TRUE(WidgetOf<QCheckBox>(form, "VerifyBox")->isChecked());
  WriteSheets({"L7651", ui::TCaptionKind::kName, 64, std::nullopt}, pdf);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages.back().contains(
      "\nLidas de volta: 2 etiquetas; não lidas de volta: folha 1 etiqueta 65 (linha 2).\n"))
      << dialogs.messages.back().toStdString();

  WidgetOf<QCheckBox>(form, "VerifyBox")->click();
  WriteSheets({"L7651", ui::TCaptionKind::kName, 64, std::nullopt}, pdf);
  EXPECT_FALSE(dialogs.messages.back().contains("Lidas de volta"));
  EXPECT_TRUE(dialogs.errors.empty());
}

// Codes whose modules are under 0.33 mm are counted, and their rows named, in the status bar and
// the summary; the status bar's warning goes with the next thing done.
TEST_F(LabelSheetWindowTest, CodesWithSmallModulesAreWarnedOfByRowUntilTheNextAction) {
  // On L7651's 38.1 x 21.2 mm labels with a caption, 90 bytes take version 5: modules of 0.32 mm.
  std::vector<TRow> rows = {{u"curto", u"curto"}};
  for (int row = 2; row <= 13; ++row) {
    rows.push_back(
        {u"longo" + text::DecodeUtf8(std::to_string(row)).value(), std::u16string(90, u'x')});
  }
  HandOver(rows);
  // Modules of 0.29 mm: at 300 dpi zbar finds only some; the read-back is another test's.
  WidgetOf<QCheckBox>(form, "VerifyBox")->click();
  const QString pdf = Path("etiquetas.pdf");
  const ui::TSheetChoice small{"L7651", ui::TCaptionKind::kName, 1, std::nullopt};
  WriteSheets(small, pdf);
  const QString warning = QStringLiteral(
      "Atenção: 12 códigos com módulos de menos de 0,33 mm, que muitos telemóveis não leem à "
      "distância normal (linhas 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 e mais 2)");
  EXPECT_EQ(Widgets(form).StatusBar1->currentMessage(), warning);
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{"Foram gerados 13 códigos em 1 folha de etiquetas L7651, no "
                                 "ficheiro:\n" +
                                 pdf + "\n" + warning + "."});

  const std::pair<const char*, std::function<void()>> nextActions[] = {
      {"typing", [&] { Widgets(form).Memo1->SetText(u"outro texto"); }},
      {"a_run_without_small_codes",
       [&] {
         WriteSheets({"L7160", ui::TCaptionKind::kName, 1, std::nullopt}, Path("b.pdf"));
       }},
      {"choosing_the_folder",
       [&] {
         dialogs.folderAnswers = {std::nullopt};
         Widgets(form).bPasta->click();
       }},
  };
  for (const auto& [name, act] : nextActions) {
    SCOPED_TRACE(name);
    WriteSheets(small, pdf);
    ASSERT_EQ(Widgets(form).StatusBar1->currentMessage(), warning);
    act();
    EXPECT_TRUE(Widgets(form).StatusBar1->currentMessage().isEmpty());
  }
  EXPECT_TRUE(dialogs.errors.empty());
}

// The dialog first opens on L7160, file names, label 1 and the largest code; a choice that gives
// no code is refused; what was taken is where the next dialog opens. The thumbnail is the first
// page as the rows fill it: nothing on the labels before the start.
TEST_F(LabelSheetWindowTest, TheDialogRemembersRefusesAndShowsTheFirstPage) {
  HandOver(NumberedRows(2));
  const ui::TSheetChoice tooBig{"L7160", ui::TCaptionKind::kName, 1, 100.0};
  const ui::TSheetChoice taken{"L7160", ui::TCaptionKind::kText, 3, std::nullopt};
  dialogs.labelSheetAnswers = {tooBig, taken};
  dialogs.saveAnswers = {std::nullopt};
  Folha()->click();
  EXPECT_EQ(dialogs.labelSheetRefusals,
            std::vector<QString>{"Um código de 100 mm com a sua margem não cabe numa etiqueta "
                                 "de 63,5 x 38,1 mm com legenda."});
  ASSERT_EQ(dialogs.labelSheetThumbnails.size(), 3u);
  const QImage thumbnail = dialogs.labelSheetThumbnails.back();
  ASSERT_EQ(thumbnail.width(), 240);
  const sheet::TSheetLayout layout = Layout("L7160");
  const auto darkIn = [&](int label) {
    const sheet::TLabelBox box = sheet::LabelBox(layout, label);
    const double scale = thumbnail.width() / layout.Page.WidthMm;
    int dark = 0;
    for (int y = static_cast<int>(box.YMm * scale); y < (box.YMm + box.HeightMm) * scale; ++y) {
      for (int x = static_cast<int>(box.XMm * scale); x < (box.XMm + box.WidthMm) * scale; ++x) {
        dark += qGray(thumbnail.pixel(x, y)) < 128 ? 1 : 0;
      }
    }
    return dark;
  };
  EXPECT_EQ(darkIn(0) + darkIn(1), 0);
  EXPECT_GT(darkIn(2), 0);
  EXPECT_GT(darkIn(3), 0);
  EXPECT_EQ(darkIn(4), 0);

  dialogs.labelSheetAnswers = {std::nullopt};
  Folha()->click();
  ASSERT_EQ(dialogs.labelSheetShown.size(), 2u);
  EXPECT_TRUE(dialogs.labelSheetShown[0] == ui::TSheetChoice{});
  EXPECT_EQ(dialogs.labelSheetShown[0].Layout, "L7160");
  EXPECT_TRUE(dialogs.labelSheetShown[1] == taken);
}

// "Folha de etiquetas (PDF)…" goes with "Gerar", is locked as the batch run locks, and "Parar"
// stops it after the label being drawn: the sheet holds the labels drawn and the summary counts
// the rows not run.
TEST_F(LabelSheetWindowTest, TheButtonFollowsGerarAndARunStopsAsABatchRunDoes) {
  EXPECT_FALSE(Folha()->isEnabled());
  const std::vector<TRow> rows = NumberedRows(4);
  HandOver(rows);
  EXPECT_TRUE(Folha()->isEnabled());
  EXPECT_EQ(Folha()->text(), QStringLiteral("&Folha de etiquetas (PDF)…"));
  bool locked = false;
  QTimer::singleShot(0, &form, [&] {
    const TForm1Widgets widgets = Widgets(form);
    locked = !Folha()->isEnabled() && !widgets.bGerar->isEnabled() && widgets.bParar->isVisible() &&
             widgets.Memo1->isReadOnly();
    widgets.bParar->click();
  });
  const QString pdf = Path("etiquetas.pdf");
  WriteSheets({}, pdf);
  EXPECT_TRUE(locked);
  int pages = 0;
  EXPECT_EQ(ReadLabels(pdf, Layout("L7160"), 1, 4, pages),
            (std::vector<std::string>{Texts(rows)[0], "", "", ""}));
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{"Foi gerado 1 código em 1 folha de etiquetas L7160, no "
                                 "ficheiro:\n" +
                                 pdf +
                                 "\nParado: 3 linhas não foram executadas.\nLidas de volta: 1 "
                                 "etiqueta."});
  EXPECT_TRUE(Folha()->isEnabled());
  EXPECT_FALSE(Widgets(form).bParar->isVisible());
  Widgets(form).bGerar->setEnabled(false);
  EXPECT_FALSE(Folha()->isEnabled());
}

// Ctrl+P with rows handed over prints their sheets with the remembered choices, each page at the
// sheet's true size from the paper's corner (here into a PDF through QPrinter); in "Um código" it
// prints the shown symbol as before.
TEST_F(LabelSheetWindowTest, CtrlPPrintsTheRowsSheetsAtTheirTrueSize) {
  const std::vector<TRow> rows = NumberedRows(4);
  HandOver(rows);
  const ui::TSheetChoice choice{"L7160", ui::TCaptionKind::kName, 20, std::nullopt};
  dialogs.labelSheetAnswers = {choice};
  dialogs.saveAnswers = {std::nullopt};
  Folha()->click();  // remembers the choice

  const QString printed = Path("impresso.pdf");
  dialogs.printAnswers = {printed};
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(dialogs.printAnswers.empty()) << "the print dialog was not asked";
  EXPECT_EQ(test_support::PdfPageSize(printed.toStdString()), "595 x 842 pts (A4)");
  int pages = 0;
  EXPECT_EQ(ReadLabels(printed, Layout("L7160"), 20, 4, pages), Texts(rows));
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(
      dialogs.messages,
      std::vector<QString>{"Foram impressos 4 códigos em 2 folhas de etiquetas L7160.\nLidas de "
                           "volta nas páginas enviadas à impressora: 4 etiquetas."});
  EXPECT_TRUE(dialogs.errors.empty());

  Widgets(form).rbSel->Item(0)->click();  // "Um código"
  Widgets(form).Memo1->SetText(u"só este");
  dialogs.printAnswers = {printed};
  form.findChild<QAction*>(QStringLiteral("PrintAction"))->trigger();
  ASSERT_FALSE(test_support::RenderPage(printed.toStdString(), 1, kDpi, Path("one").toStdString())
                   .Grey.empty());
  EXPECT_EQ(test_support::ZbarScan(Path("one.pgm").toStdString()), "só este");
}

// The real dialog: the first label's box goes no further than the sheet (a start past a smaller
// sheet becomes its last label), a code larger than the label is told and OK is greyed while it
// lasts, and every change draws the thumbnail again.
TEST(LabelSheetDialogTest, KeepsTheStartOnTheSheetAndRefusesAChoiceWithoutCodes) {
  int drawn = 0;
  ui::TSheetChoice lastDrawn;
  const ui::TSheetPreviewer preview = [&](const ui::TSheetChoice& choice, int width) {
    ++drawn;
    lastDrawn = choice;
    QImage page(width, width * 297 / 210, QImage::Format_Grayscale8);
    page.fill(255);
    return page;
  };
  ui::TLabelSheetDialog dialog(sheet::BuiltInLayouts(),
                               {"L7651", ui::TCaptionKind::kText, 60, std::nullopt}, {}, preview);
  auto* layouts = WidgetOf<QComboBox>(dialog, "cbFolha");
  auto* start = WidgetOf<QSpinBox>(dialog, "seInicio");
  auto* side = WidgetOf<QDoubleSpinBox>(dialog, "seLado");
  auto* refusal = WidgetOf<QLabel>(dialog, "lSemCodigo");
  auto* ok = WidgetOf<QPushButton>(dialog, "bOk");
  EXPECT_TRUE(layouts->currentText().startsWith("L7651 — 65 etiquetas de 38,1 x 21,2 mm, A4"));
  // The US Letter page by its Portuguese name.
  const QString letter = layouts->itemText(layouts->findText("5160", Qt::MatchStartsWith));
  EXPECT_TRUE(letter.endsWith(", Carta")) << letter.toStdString();
  EXPECT_EQ(WidgetOf<QComboBox>(dialog, "cbLegenda")->currentText(), "Texto");
  EXPECT_EQ(start->maximum(), 65);
  EXPECT_EQ(start->value(), 60);
  EXPECT_EQ(drawn, 1);

  layouts->setCurrentIndex(layouts->findText("L7160", Qt::MatchStartsWith));
  EXPECT_EQ(start->maximum(), 21);
  EXPECT_EQ(start->value(), 21);
  EXPECT_TRUE(dialog.Choice() == (ui::TSheetChoice{"L7160", ui::TCaptionKind::kText, 21, {}}));
  EXPECT_TRUE(lastDrawn == dialog.Choice());

  WidgetOf<QRadioButton>(dialog, "rbLado")->setChecked(true);
  const int drawnBefore = drawn;
  side->setValue(100);
  EXPECT_EQ(drawn, drawnBefore);  // nothing drawn that OK would not write
  EXPECT_TRUE(WidgetOf<QLabel>(dialog, "lMiniatura")->pixmap().isNull());
  EXPECT_TRUE(ok->isHidden() || !ok->isEnabled());
  EXPECT_FALSE(refusal->isHidden());
  EXPECT_EQ(refusal->text(),
            "Um código de 100 mm com a sua margem não cabe numa etiqueta de "
            "63,5 x 38,1 mm com legenda.");
  side->setValue(20);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_TRUE(refusal->isHidden());
  EXPECT_TRUE(lastDrawn == (ui::TSheetChoice{"L7160", ui::TCaptionKind::kText, 21, 20.0}));
  EXPECT_GE(drawn, 4);
}

// The side offered always fits the sheet chosen: the first start's L7160 with its caption, a
// smaller sheet chosen after it, the caption taken away and given back. A side the user types
// that does not fit is refused, and only then.
TEST(LabelSheetDialogTest, TheCodeSideFollowsTheSheet) {
  const ui::TSheetPreviewer preview = [](const ui::TSheetChoice&, int width) {
    QImage page(width, width * 297 / 210, QImage::Format_Grayscale8);
    page.fill(255);
    return page;
  };
  ui::TLabelSheetDialog dialog(sheet::BuiltInLayouts(), ui::TSheetChoice{}, {}, preview);
  auto* layouts = WidgetOf<QComboBox>(dialog, "cbFolha");
  auto* captions = WidgetOf<QComboBox>(dialog, "cbLegenda");
  auto* side = WidgetOf<QDoubleSpinBox>(dialog, "seLado");
  auto* ok = WidgetOf<QPushButton>(dialog, "bOk");
  auto* thumbnail = WidgetOf<QLabel>(dialog, "lMiniatura");
  WidgetOf<QRadioButton>(dialog, "rbLado")->setChecked(true);
  const auto largest = [&] {
    EXPECT_TRUE(ok->isEnabled()) << side->value();
    EXPECT_FALSE(thumbnail->pixmap().isNull());
    const double fitting = side->value();
    side->setValue(fitting + ui::kSheetCodeStepMm);
    EXPECT_FALSE(ok->isEnabled()) << "not the largest: " << fitting;
    EXPECT_TRUE(thumbnail->pixmap().isNull());
    side->setValue(fitting);
    return fitting;
  };
  EXPECT_EQ(layouts->currentText().left(5), "L7160");
  const double onL7160 = largest();
  EXPECT_LT(onL7160, 25);
  EXPECT_GT(onL7160, 15);
  layouts->setCurrentIndex(layouts->findText("L7651", Qt::MatchStartsWith));
  const double onL7651 = largest();
  EXPECT_LT(onL7651, onL7160);
  captions->setCurrentIndex(2);  // "Nenhuma": more room, the side stays
  EXPECT_DOUBLE_EQ(side->value(), onL7651);
  side->setValue(onL7651 + 1);  // fits only without the caption
  EXPECT_TRUE(ok->isEnabled());
  captions->setCurrentIndex(0);  // the caption back: the side follows
  EXPECT_DOUBLE_EQ(largest(), onL7651);
}

}  // namespace
