// "Fechar" when the saved list cannot be written whole: the rows are handed over all the same,
// the error box tells why, and the saved list of the last good "Fechar" is still there, whole.

#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "batch/batch_arrays.h"
#include "tests/support/file_size_limit.h"
#include "tests/ui/list_window_fixture.h"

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
    window->btSair->click();
  }
  EXPECT_EQ(dialogs.errors, std::vector<QString>{QString(std::strerror(EFBIG)) + "."});
  EXPECT_EQ(batch::BatchFileNames[0], u"nome1");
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

}  // namespace
