// "Assistente…": the text made from a kind of content and its fields fills "Texto a codificar",
// and is saved and read back as a typed text is; a refused value is told naming its field and
// leaves the dialog open; the dialog's own controls give the fields' values.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "batch/batch_hand_over.h"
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
  dialogs.saveFilterAnswers.push_back("PNG files (*.png)");
  Widgets(form).bGravar->click();
  EXPECT_EQ(test_support::ZbarScan(png.toStdString()), "WIFI:T:WPA;S:Casa;P:a\\;b\\:c\\\\d\\\"e;;");
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ContentAssistantTest, ARefusedValueIsToldByItsFieldAndTheNextAnswerIsTaken) {
  dialogs.assistantAnswers.push_back(ui::TContentChoice{
      "sepa", {{"name", "Loja"}, {"iban", "PT50000201231234567890145"}, {"amount", "5"}}});
  dialogs.assistantAnswers.push_back(ui::TContentChoice{
      "sepa", {{"name", "Loja"}, {"iban", "PT50000201231234567890154"}, {"amount", "5"}}});
  ClickAssistant();
  ASSERT_EQ(dialogs.assistantRefusals.size(), 1u);
  EXPECT_EQ(dialogs.assistantRefusals[0].Field, "iban");
  EXPECT_TRUE(dialogs.assistantRefusals[0].Text.startsWith(
      "Campo \"IBAN\": os dígitos de controlo não conferem"))
      << dialogs.assistantRefusals[0].Text.toStdString();
  EXPECT_EQ(form.CodeOptions().Symbol.Level, qr::qrLevelM);
  // The text box holds CR LF, the guideline's other separator.
  EXPECT_EQ(Widgets(form).Memo1->Text(),
            u"BCD\r\n002\r\n1\r\nSCT\r\n\r\nLoja\r\nPT50000201231234567890154\r\nEUR5.00");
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
