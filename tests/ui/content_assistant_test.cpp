// "Assistente…": the text made from a kind of content and its fields fills "Texto a codificar",
// and is saved and read back as a typed text is; a refused value is told naming its field and
// leaves the dialog open; the dialog's own controls give the fields' values.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "batch/batch_hand_over.h"
#include "picture/preview_raster.h"
#include "tests/support/zbar_scan.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/content_assistant_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

struct ContentAssistantTest : testing::Test {
  FakeDialogs dialogs;
  batch::TBatchHandOver handOver;
  ui::TForm1 form{dialogs, handOver};

  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  void ClickAssistant() { WidgetOf<QPushButton>(form, "bAssistente")->click(); }
};

const ui::TContentChoice kWifi = {
    "wifi", {{"ssid", "Casa"}, {"password", "a;b:c\\d\"e"}, {"security", "wpa"}}};

TEST_F(ContentAssistantTest, FillsTheTextBoxAndTheSavedSymbolReadsBackAsTyped) {
  dialogs.assistantAnswers.push_back(kWifi);
  ClickAssistant();
  EXPECT_EQ(form.CodeOptions().Symbol.Level, qr::qrLevelL);  // a Wi-Fi code leaves the level
  const std::u16string wifi = u"WIFI:T:WPA;S:Casa;P:a\\;b\\:c\\\\d\\\"e;;";
  EXPECT_EQ(Widgets(form).Memo1->Text(), wifi);
  EXPECT_EQ(Widgets(form).sTC->text(), QString::number(wifi.size()) + " / 2000");
  QTemporaryDir folder;
  const QString png = folder.filePath("wifi.png");
  dialogs.saveAnswers.push_back(png);
  dialogs.saveFilterAnswers.push_back("Ficheiros PNG (*.png)");
  Widgets(form).bGravar->click();
  EXPECT_EQ(test_support::ZbarScan(png.toStdString()), "WIFI:T:WPA;S:Casa;P:a\\;b\\:c\\\\d\\\"e;;");
  EXPECT_TRUE(dialogs.errors.empty());
}

const ui::TContentChoice kSepaChoice = {
    "sepa", {{"name", "Loja"}, {"iban", "PT50000201231234567890154"}, {"amount", "5"}}};
constexpr char16_t kSepa[] =
    u"BCD\r\n002\r\n1\r\nSCT\r\n\r\nLoja\r\nPT50000201231234567890154\r\nEUR5.00";

QLabel* StatusPanel3(const ui::TForm1& form) {
  return WidgetOf<QLabel>(form, "StatusPanel3");
}

TEST_F(ContentAssistantTest, ARefusedValueIsToldByItsFieldAndTheNextAnswerIsTaken) {
  dialogs.assistantAnswers.push_back(ui::TContentChoice{
      "sepa", {{"name", "Loja"}, {"iban", "PT50000201231234567890145"}, {"amount", "5"}}});
  dialogs.assistantAnswers.push_back(kSepaChoice);
  ClickAssistant();
  ASSERT_EQ(dialogs.assistantRefusals.size(), 1u);
  EXPECT_EQ(dialogs.assistantRefusals[0].Field, "iban");
  EXPECT_TRUE(dialogs.assistantRefusals[0].Text.startsWith(
      "Campo \"IBAN\": os dígitos de controlo não conferem"))
      << dialogs.assistantRefusals[0].Text.toStdString();
  // The text box holds CR LF, the guideline's other separator.
  EXPECT_EQ(Widgets(form).Memo1->Text(), kSepa);
}

// A SEPA transfer from the assistant is drawn at level M, that text only, and the status bar says
// so; the chosen level stays L, in this window and the next. Typed at L, the same text is named
// in the status bar and "Gravar" asks first.
TEST_F(ContentAssistantTest, TheLevelASepaTextAsksForIsForThatTextOnly) {
  const qr::TSymbolOptions levelM(qr::qrLevelM, false, false);
  dialogs.assistantAnswers.push_back(kSepaChoice);
  ClickAssistant();
  EXPECT_EQ(form.CodeOptions().Symbol.Level, qr::qrLevelL);
  EXPECT_EQ(form.QRCodeBitmap(), picture::PreviewRaster(kSepa, levelM));
  EXPECT_EQ(StatusPanel3(form)->text(), "Nível M só para este texto");
  Widgets(form).Memo1->SetText(u"texto simples");
  EXPECT_EQ(form.QRCodeBitmap(), picture::PreviewRaster(u"texto simples"));
  EXPECT_EQ(StatusPanel3(form)->text(), "");

  ui::TForm1 next(dialogs, handOver);  // a restart
  EXPECT_EQ(next.CodeOptions().Symbol.Level, qr::qrLevelL);
  Widgets(next).Memo1->SetText(kSepa);
  EXPECT_EQ(next.QRCodeBitmap(), picture::PreviewRaster(kSepa));
  EXPECT_EQ(StatusPanel3(next)->text(), "Atenção: este texto pede o nível M");
  QTemporaryDir folder;
  const QString jpeg = folder.filePath("sepa.jpg");
  dialogs.askAnswers = {1, 0};  // "Cancelar", then "Gravar"
  dialogs.saveAnswers = {jpeg};
  next.bGravarClick();
  EXPECT_FALSE(QFileInfo::exists(jpeg));
  next.bGravarClick();
  EXPECT_TRUE(QFileInfo::exists(jpeg));
  ASSERT_EQ(dialogs.questions.size(), 2u);
  EXPECT_EQ(dialogs.questions[0],
            "Este texto é um pagamento SEPA, que as aplicações dos bancos pedem com o nível de "
            "correção M ou mais, e em \"Opções do código…\" está escolhido o nível L. Queres "
            "gravá-lo assim mesmo?");
  EXPECT_EQ(dialogs.questionButtons[0], QStringList({"&Gravar", "Cancelar"}));
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ContentAssistantTest, CancelledItLeavesTheTextAsItWas) {
  const std::u16string before = Widgets(form).Memo1->Text();
  dialogs.assistantAnswers.push_back(std::nullopt);
  ClickAssistant();
  EXPECT_EQ(Widgets(form).Memo1->Text(), before);
}

template <typename T>
T* Control(ui::TContentAssistantDialog& dialog, const char* name) {
  T* control = dialog.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

TEST(ContentAssistantDialog, ItsControlsGiveTheFieldsAndARefusalKeepsItOpen) {
  ui::TContentAssistantDialog dialog;
  dialog.show();
  auto* kinds = Control<QComboBox>(dialog, "cbTipo");
  kinds->setCurrentText("Localização");
  Control<QLineEdit>(dialog, "e_geo_latitude")->setText("91");
  Control<QLineEdit>(dialog, "e_geo_longitude")->setText("-9.14");
  Control<QPushButton>(dialog, "bInserir")->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Control<QLabel>(dialog, "lRecusa")->text(),
            "Campo \"Latitude (graus, -90 a 90)\": fora do intervalo: 91 não está entre -90 e 90.");
  EXPECT_EQ(dialog.focusWidget(), Control<QLineEdit>(dialog, "e_geo_latitude"));
  Control<QLineEdit>(dialog, "e_geo_latitude")->setText("38.71");
  Control<QPushButton>(dialog, "bInserir")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(dialog.Built());
  EXPECT_EQ(dialog.Built()->Text, "geo:38.71,-9.14");

  kinds->setCurrentText("Rede Wi-Fi");
  Control<QLineEdit>(dialog, "e_wifi_ssid")->setText("CAFE");
  Control<QComboBox>(dialog, "e_wifi_security")->setCurrentText("Sem palavra-passe");
  Control<QCheckBox>(dialog, "e_wifi_hidden")->setChecked(true);
  EXPECT_EQ(dialog.Choice().Values,
            (content::TFieldValues{
                {"ssid", "CAFE"}, {"password", ""}, {"security", "none"}, {"hidden", "yes"}}));
  kinds->setCurrentText("Contacto (vCard)");
  Control<QPlainTextEdit>(dialog, "e_contact_note")->setPlainText("uma\nduas");
  EXPECT_EQ(dialog.Choice().Values.at("note"), "uma\nduas");
  EXPECT_EQ(dialog.Choice().Kind, "contact");
}

// A product's form: a wrong check digit is told in Portuguese with the rule, as a till would
// refuse the code; put right, the address has the GTIN in 14 digits and the lot encoded.
TEST(ContentAssistantDialog, TheProductFormRefusesAWrongCheckDigitAndMakesTheAddress) {
  ui::TContentAssistantDialog dialog;
  dialog.show();
  Control<QComboBox>(dialog, "cbTipo")->setCurrentText("Produto GS1 (Digital Link)");
  Control<QLineEdit>(dialog, "e_gs1_gtin")->setText("9506000134353");
  Control<QLineEdit>(dialog, "e_gs1_lot")->setText("A/1");
  Control<QLineEdit>(dialog, "e_gs1_expiry")->setText("2027-01-31");
  Control<QPushButton>(dialog, "bInserir")->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Control<QLabel>(dialog, "lRecusa")->text(),
            "Campo \"GTIN (8, 12, 13 ou 14 dígitos)\": o dígito de controlo 3 está errado: os "
            "dígitos antes dele dão 2 (módulo 10 GS1).");
  EXPECT_EQ(dialog.focusWidget(), Control<QLineEdit>(dialog, "e_gs1_gtin"));
  Control<QLineEdit>(dialog, "e_gs1_gtin")->setText("9506000134352");
  Control<QPushButton>(dialog, "bInserir")->click();
  ASSERT_TRUE(dialog.Built());
  EXPECT_EQ(dialog.Built()->Text, "https://id.gs1.org/01/09506000134352/10/A%2F1?17=270131");
}

}  // namespace
