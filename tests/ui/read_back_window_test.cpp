// The window reads back what it writes. A file is damaged between its writing and its reading
// back by file_damager.cpp, linked into this program: its rename() overwrites the middle of a file
// whose name ends with SELVAR_DAMAGE_NAME before putting it in place.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch/batch_hand_over.h"
#include "tests/support/zbar_scan.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/shown_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/radio_group.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

// Files whose name ends with name are damaged while it lives.
class TDamaging {
 public:
  explicit TDamaging(const char* name) { ::setenv("SELVAR_DAMAGE_NAME", name, 1); }
  TDamaging(const TDamaging&) = delete;
  TDamaging& operator=(const TDamaging&) = delete;
  ~TDamaging() { ::unsetenv("SELVAR_DAMAGE_NAME"); }
};

QCheckBox* VerifyBox(const ui::TForm1& form) {
  return WidgetOf<QCheckBox>(form, "VerifyBox");
}

struct ReadBackWindowTest : ShownWindowTest {
  // "Vários códigos" with rows (file name, text) handed over and the scratch folder picked.
  void BatchOf(const std::vector<std::pair<std::u16string, std::u16string>>& rows) {
    Widgets(form).rbSel->Item(1)->click();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      handOver.BatchFileNames[i] = rows[i].first;
      handOver.BatchTexts[i] = rows[i].second;
    }
    Widgets(form).bGerar->setEnabled(true);
    dialogs.folderAnswers.push_back(folder.path());
    Widgets(form).bPasta->click();
  }
};

// "Gravar" in every format of the save dialog: the status bar says the file was read back.
TEST_F(ReadBackWindowTest, GravarSaysTheFileWasReadBack) {
  Widgets(form).Memo1->SetText(u"Olá, 東京 😀");
  for (const char* name : {"codigo.jpg", "codigo.png", "codigo.svg", "codigo.pdf"}) {
    SCOPED_TRACE(name);
    dialogs.saveAnswers.push_back(PathIn(name));
    Widgets(form).bGravar->click();
    EXPECT_EQ(Widgets(form).StatusPanel2->text(),
              "Versão 1 · 17 de 17 bytes (100%) · Lido de volta ✔");
    EXPECT_TRUE(dialogs.messages.empty());
    // Typing again takes the note away: the new text is not saved.
    Widgets(form).Memo1->SetText(u"Olá, 東京");
    EXPECT_FALSE(Widgets(form).StatusPanel2->text().contains("Lido de volta"));
    Widgets(form).Memo1->SetText(u"Olá, 東京 😀");
  }
  EXPECT_TRUE(dialogs.errors.empty());
}

// A text that readers guessing the character set show otherwise (zbarimg's default output, run
// apart): "Gravar" says what they show and where to turn the ECI mark on; with it on, the plain
// note. The default encoding stays: the file reads back as the same bytes either way.
TEST_F(ReadBackWindowTest, GravarTellsWhatGuessingReadersShowUntilTheEciMarkIsOn) {
  Widgets(form).Memo1->SetText(u"utm_campaign=verão");
  dialogs.saveAnswers.push_back(PathIn("verao.png"));
  Widgets(form).bGravar->click();
  const std::string shown = test_support::ZbarShownText(PathIn("verao.png").toStdString());
  ASSERT_NE(shown, "utm_campaign=verão");
  EXPECT_EQ(test_support::ZbarScan(PathIn("verao.png").toStdString()), "utm_campaign=verão");
  const QString status = Widgets(form).StatusPanel2->text();
  EXPECT_TRUE(status.startsWith("Versão 2 · 19 de 32 bytes")) << status.toStdString();
  EXPECT_TRUE(status.endsWith(" · lido de volta, mas alguns leitores mostram «" +
                              QString::fromStdString(shown) +
                              "»: liga \"UTF-8 com ECI\" em \"Opções do código…\""))
      << status.toStdString();

  picture::TCodeOptions eci;
  eci.Symbol.Utf8Eci = true;
  dialogs.codeOptionsAnswers.push_back(eci);
  form.findChild<QPushButton*>(QStringLiteral("bOpcoes"))->click();
  dialogs.saveAnswers.push_back(PathIn("verao-eci.png"));
  Widgets(form).bGravar->click();
  EXPECT_EQ(test_support::ZbarShownText(PathIn("verao-eci.png").toStdString()),
            "utm_campaign=verão");
  EXPECT_TRUE(Widgets(form).StatusPanel2->text().endsWith(" · Lido de volta ✔"))
      << Widgets(form).StatusPanel2->text().toStdString();
  // The options are remembered: the next test starts from the defaults again.
  dialogs.codeOptionsAnswers.push_back(picture::TCodeOptions());
  form.findChild<QPushButton*>(QStringLiteral("bOpcoes"))->click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

// A file damaged before it is read back is caught: a message says so, the status bar does not
// claim it, and the file stays for the user to look at.
TEST_F(ReadBackWindowTest, GravarExplainsAFileThatDoesNotReadBackAndKeepsIt) {
  const TDamaging damaging("/estragado.jpg");
  dialogs.saveAnswers.push_back(PathIn("estragado.jpg"));
  Widgets(form).bGravar->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].startsWith("O ficheiro foi gravado, mas não foi lido de volta: "))
      << dialogs.messages[0].toStdString();
  // Why, in the window's words: the reader's own English stays out.
  EXPECT_TRUE(dialogs.messages[0].contains("o leitor de códigos não"))
      << dialogs.messages[0].toStdString();
  EXPECT_FALSE(dialogs.messages[0].contains("zbar"));
  EXPECT_TRUE(dialogs.messages[0].endsWith("Ficou em " + PathIn("estragado.jpg") +
                                           " para o poderes ver; não o uses sem o verificar."));
  EXPECT_FALSE(Widgets(form).StatusPanel2->text().contains("Lido de volta"));
  EXPECT_TRUE(std::filesystem::is_regular_file(PathIn("estragado.jpg").toStdString()));
  EXPECT_TRUE(dialogs.errors.empty());
}

// "Verificar cada código" shows in batch mode, on at first; the run's summary adds how many files
// were read back and the rows whose file was not, which stays in the folder.
TEST_F(ReadBackWindowTest, ABatchRunCountsTheFilesReadBackAndNamesTheRowsThatWereNot) {
  EXPECT_FALSE(VerifyBox(form)->isVisible());
  BatchOf({{u"um", u"1"}, {u"estragado", u"Olá"}, {u"tres", u"três"}});
  EXPECT_TRUE(VerifyBox(form)->isVisible());
  EXPECT_TRUE(VerifyBox(form)->isChecked());
  {
    const TDamaging damaging("/estragado.jpg");
    Widgets(form).bGerar->click();
  }
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "Foram gerados 3 códigos na pasta:  \n\r" + folder.path() +
                                     "\nLidos de volta: 2 códigos; não lidos de volta, ficheiros "
                                     "mantidos (linhas 2).");
  EXPECT_TRUE(std::filesystem::is_regular_file(PathIn("estragado.jpg").toStdString()));
  EXPECT_EQ(test_support::ZbarScan(PathIn("tres.jpg").toStdString()), "três");
  EXPECT_TRUE(dialogs.errors.empty());
}

// Turned off, the run reads nothing back and its summary says nothing of it; the choice is
// remembered for the next window, and so is turning it on again.
TEST_F(ReadBackWindowTest, TheChoiceIsRememberedAndOffReadsNothingBack) {
  BatchOf({{u"estragado", u"Olá"}});
  VerifyBox(form)->click();
  EXPECT_FALSE(VerifyBox(form)->isChecked());
  {
    const TDamaging damaging("/estragado.jpg");
    Widgets(form).bGerar->click();
  }
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{"Foram gerados 1 códigos na pasta:  \n\r" + folder.path()});
  {
    FakeDialogs otherDialogs;
    batch::TBatchHandOver otherHandOver;
    ui::TForm1 next(otherDialogs, otherHandOver);
    EXPECT_FALSE(VerifyBox(next)->isChecked());
    VerifyBox(next)->click();
  }
  FakeDialogs otherDialogs;
  batch::TBatchHandOver otherHandOver;
  const ui::TForm1 last(otherDialogs, otherHandOver);
  EXPECT_TRUE(VerifyBox(last)->isChecked());
}

}  // namespace
