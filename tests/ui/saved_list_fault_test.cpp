// "Fechar" when the saved list cannot be written whole: the rows are handed over all the same,
// the error box tells why, and the saved list of the last good "Fechar" is still there, whole.

#include <sys/stat.h>

#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_hand_over.h"
#include "tests/support/file_size_limit.h"
#include "tests/ui/list_window_fixture.h"
#include "tests/ui/window_widgets.h"

namespace {

TEST_F(ListWindowTest, ASaveThatFailsHalfWayKeepsTheEarlierSavedList) {
  const std::string earlier = "velho;texto guardado\r\n";
  WriteBytes(list::ListFilePath(), earlier);
  window = MakeWindow();
  ASSERT_EQ(Cell(kName, 1), u"velho");
  for (int row = 1; row <= 50; ++row)
    Fill(row, u"nome" + ui::ToU16(QString::number(row)), std::u16string(100, u'x'));
  window->SG1DblClickCell(1, kMark);
  {
    const test_support::TFileSizeLimit limit(1000);  // the new list is about 5 KB
    Widgets(*window).btSair->click();
  }
  EXPECT_EQ(dialogs.errors, std::vector<QString>{QString(std::strerror(EFBIG)) + "."});
  EXPECT_EQ(handOver.BatchFileNames[0], u"nome1");
  EXPECT_TRUE(bGerar.isEnabled());
  EXPECT_TRUE(window->isHidden());
  EXPECT_EQ(ReadBytes(list::ListFilePath()), earlier);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(list::ListFolder()), {}), 1)
      << "the half-written new list was left beside the old one";

  // The next start finds the earlier list.
  window = MakeWindow();
  EXPECT_EQ(Cell(kName, 1), u"velho");
  EXPECT_EQ(Cell(kText, 1), u"texto guardado");
  EXPECT_TRUE(Cell(kName, 2).empty());
}

// A saved list edited elsewhere to more rows than the grid holds: the load says how many did not
// fit, and the first save keeps the whole file as SvBarcodeB.INI.bak before dropping them; when
// that copy cannot be made, the list is not replaced.
TEST_F(ListWindowTest, ASavedListLongerThanTheGridIsToldAndKeptBeforeTheFirstSave) {
  std::string longer;
  for (int row = 1; row <= list::TListRows::LastRow + 3; ++row) {
    longer += "n" + std::to_string(row) + ";t\r\n";
  }
  const std::filesystem::path backup = list::ListFilePath().string() + ".bak";
  for (const bool backupBlocked : {true, false}) {
    SCOPED_TRACE(backupBlocked ? "a folder where the copy goes" : "the copy is made");
    std::filesystem::remove_all(backup);
    if (backupBlocked) std::filesystem::create_directory(backup);
    WriteBytes(list::ListFilePath(), longer);
    dialogs.messages.clear();
    dialogs.errors.clear();
    window = MakeWindow();
    EXPECT_EQ(dialogs.messages,
              std::vector<QString>{
                  "Foram importados 9999 códigos.\r\n"
                  "3 linhas não couberam na tabela (máximo 9999 linhas).\r\n"
                  "A lista guardada tem mais linhas do que a tabela: antes de a gravar, o "
                  "ficheiro completo fica guardado como SvBarcodeB.INI.bak."});
    Widgets(*window).btSair->click();
    if (backupBlocked) {
      EXPECT_EQ(dialogs.errors.size(), 1u);
      // It names the copy's file and the way out.
      const QString bak = QFile::decodeName(backup.c_str());
      EXPECT_EQ(dialogs.errors.at(0), "Cannot write file \"" + bak +
                                          "\". Is a directory.\r\nA lista guardada não foi "
                                          "substituída: apaga ou muda o nome de \"" +
                                          bak + "\" e carrega outra vez em \"Fechar\".");
      EXPECT_EQ(ReadBytes(list::ListFilePath()), longer);
      continue;
    }
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(ReadBytes(backup), longer);
    EXPECT_EQ(ReadBytes(list::ListFilePath()), longer.substr(0, longer.size() - 3 * 10))
        << "rows n10000 to n10002 dropped from the saved list";
  }
  // The list now fits: no message, and the copy of the longer one stays as it was.
  dialogs.messages.clear();
  window = MakeWindow();
  EXPECT_TRUE(dialogs.messages.empty());
  Widgets(*window).btSair->click();
  EXPECT_EQ(ReadBytes(backup), longer);
  std::filesystem::remove(backup);
}

// Two windows (two runs of the program) on one saved list longer than the grid, both closed with
// "Fechar": the backup is what each loaded, never the shorter list the other saved meanwhile, and
// an earlier backup of other rows is kept beside it. No row of the long list is lost.
TEST_F(ListWindowTest, TwoWindowsOnAListLongerThanTheGridLoseNoRowToTheBackup) {
  std::string longer;
  for (int row = 1; row <= 12000; ++row) longer += "n" + std::to_string(row) + ";t\r\n";
  const std::filesystem::path backup = list::ListFilePath().string() + ".bak";
  const std::filesystem::path earlier = backup.string() + ".1";
  std::filesystem::remove(backup);
  std::filesystem::remove(earlier);
  WriteBytes(backup, "de outro dia;x\r\n");
  WriteBytes(list::ListFilePath(), longer);
  window = MakeWindow();
  std::unique_ptr<ui::TfrmLista> other = MakeWindow();
  EXPECT_EQ(dialogs.messages.size(), 2u);  // each load tells of the rows that did not fit

  Widgets(*window).btSair->click();
  EXPECT_EQ(ReadBytes(backup), longer);
  EXPECT_EQ(ReadBytes(earlier), "de outro dia;x\r\n");
  dialogs.askAnswers = {1};  // "Substituir"
  Widgets(*other).btSair->click();
  EXPECT_EQ(dialogs.questions.size(), 1u);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(ReadBytes(backup), longer) << "the backup was replaced by the shorter list";
  EXPECT_EQ(ReadBytes(earlier), "de outro dia;x\r\n");
  EXPECT_FALSE(std::filesystem::exists(backup.string() + ".2"));
  std::filesystem::remove(backup);
  std::filesystem::remove(earlier);
}

// Two windows on one saved list, each adding a row: the later "Fechar" notices that the file
// changed since it read it and asks. "Juntar" keeps both windows' rows; "Cancelar" writes nothing
// and asks again next time; "Substituir" writes this window's rows only. A window that saved last
// is not asked again.
TEST_F(ListWindowTest, TwoWindowsOnOneSavedListAskBeforeTheLaterDropsTheOthersRows) {
  WriteBytes(list::ListFilePath(), "a;1\r\n");
  window = MakeWindow();
  std::unique_ptr<ui::TfrmLista> other = MakeWindow();
  Fill(2, u"da janela A", u"x");
  other->Model().setData(other->Model().CellIndex(kName, 2), QStringLiteral("da janela B"),
                         Qt::EditRole);
  other->Model().setData(other->Model().CellIndex(kText, 2), QStringLiteral("y"), Qt::EditRole);

  Widgets(*window).btSair->click();
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_EQ(ReadBytes(list::ListFilePath()), "a;1\r\nda janela A;x\r\n");

  dialogs.askAnswers = {0};  // "Juntar"
  Widgets(*other).btSair->click();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0],
            "A lista guardada foi alterada por outra janela ou outro programa depois de ser lida "
            "aqui.\r\nJuntar: grava as linhas desta tabela e acrescenta-lhes as da lista guardada "
            "que faltam aqui.\r\nSubstituir: grava só as linhas desta tabela; as outras "
            "perdem-se.\r\nCancelar: não grava; a lista guardada fica como está.");
  EXPECT_EQ(dialogs.questionButtons[0],
            (QStringList{QStringLiteral("&Juntar"), QStringLiteral("&Substituir"),
                         QStringLiteral("Cancelar")}));
  const std::string both = "a;1\r\nda janela B;y\r\nda janela A;x\r\n";
  EXPECT_EQ(ReadBytes(list::ListFilePath()), both);
  EXPECT_EQ(other->Model().Rows().GetCellEx(kName, 3), u"da janela A");
  Widgets(*other).btSair->click();  // the last to save: nothing to ask
  EXPECT_EQ(dialogs.questions.size(), 1u);

  Fill(3, u"mais", u"z");
  dialogs.askAnswers = {2, 1};  // "Cancelar", then "Substituir"
  Widgets(*window).btSair->click();
  EXPECT_EQ(dialogs.questions.size(), 2u);
  EXPECT_EQ(ReadBytes(list::ListFilePath()), both);
  Widgets(*window).btSair->click();
  EXPECT_EQ(dialogs.questions.size(), 3u);
  EXPECT_EQ(ReadBytes(list::ListFilePath()), "a;1\r\nda janela A;x\r\nmais;z\r\n");
  Widgets(*window).btSair->click();
  EXPECT_EQ(dialogs.questions.size(), 3u);
  EXPECT_TRUE(dialogs.errors.empty());
}

// A saved list that another program turned into a FIFO: the start-up shows an error instead of
// waiting for ever for a writer, and "Fechar" refuses to replace it, with the same message.
// A saved list of mode 0600 is still 0600 after "Fechar", and a link to it stays a link.
TEST_F(ListWindowTest, AFifoAsTheSavedListIsAnErrorAtOnceAndASavedListKeepsItsMode) {
  ASSERT_EQ(::mkfifo(list::ListFilePath().c_str(), 0600), 0);
  window = MakeWindow();
  const QString notRegular = "Is a FIFO, not a regular file.";
  EXPECT_EQ(dialogs.errors, std::vector<QString>{notRegular});
  Fill(1, u"a", u"b");
  Widgets(*window).btSair->click();
  EXPECT_EQ(dialogs.errors, (std::vector<QString>{notRegular, notRegular}));
  EXPECT_TRUE(std::filesystem::is_fifo(list::ListFilePath()));

  std::filesystem::remove(list::ListFilePath());
  const std::filesystem::path real = PathIn("real.INI");
  WriteBytes(real, "velho;1\r\n");
  std::filesystem::permissions(real, std::filesystem::perms(0600));
  std::filesystem::create_symlink(real, list::ListFilePath());
  window = MakeWindow();
  Fill(2, u"Łódź", u"東京");
  Widgets(*window).btSair->click();
  EXPECT_TRUE(std::filesystem::is_symlink(list::ListFilePath()));
  EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(ReadBytes(real),
            "\xEF\xBB\xBFvelho;1\r\n\xC5\x81\xC3\xB3"
            "d\xC5\xBA;\xE6\x9D\xB1\xE4\xBA\xAC\r\n");
  window = MakeWindow();
  EXPECT_EQ(Cell(kName, 2), u"Łódź");
  EXPECT_EQ(Cell(kText, 2), u"東京");
  std::filesystem::remove(list::ListFilePath());
}

}  // namespace
