#include "list/list_file_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "list/list_file_reader.h"
#include "list/saved_list_reader.h"
#include "list/separators.h"
#include "tests/list/list_test_support.h"
#include "text/ansi_code_page.h"

namespace list {
namespace {

using list_test::ReadBytes;
using list_test::TTempFolder;
using list_test::WriteBytes;
using TRows = std::vector<TListRow>;

TRows ReadSaved(const std::filesystem::path& path) {
  TRows rows;
  ReadSavedListRows(path, [&](std::u16string_view fileName, std::u16string_view text) {
    rows.push_back({std::u16string(fileName), std::u16string(text)});
  });
  return rows;
}

TEST(ListFileWriting, WritesCompleteRowsInAnsiWithCRLF) {
  const TRows rows = {
      {u"a", u"b"}, {u"só nome", u""}, {u"", u"só texto"}, {u" ", u" "}, {u"é", u"€ ā 中"}};
  EXPECT_EQ(FormatListFile(rows, kSemicolon), "a;b\r\n ; \r\n\xE9;\x80 a ?\r\n");
  EXPECT_EQ(FormatListFile(rows, kTab), "a\tb\r\n \t \r\n\xE9\t\x80 a ?\r\n");
}

TEST(ListFileWriting, LineBreaksBecomeVerticalTabs) {
  const TRows rows = {{u"n", u"1\r\n2\n3\r4\r\n"}};
  EXPECT_EQ(FormatListFile(rows, kSemicolon), "n;1\v2\v3\v4\v\r\n");
}

TEST(ListFileWriting, CharactersThatEndAListAreNotWritten) {
  const TRows rows = {{u"n", std::u16string(u"a\0b\x1A"
                                            u"c",
                                            5)}};
  EXPECT_EQ(FormatListFile(rows, kSemicolon), "n;a?b?c\r\n");
}

// Rows that an import keeps whole: no blank name or text, no separator in a name.
const TRows kRoundTripRows = {
    {u"linhas", u"primeira\r\nsegunda\r\n\r\nquarta"},
    {u"separadores", u"a;b,c\td"},
    {u" brancos ", u" à volta "},
    {u"ação", u"€ “aspas” – Ÿ"},
};

TEST(ListFileWriting, ExportThenImportGivesTheRowsBackForEachSeparator) {
  TTempFolder folder;
  for (const char16_t separator : kSeparatorChoices) {
    WriteListFile(folder / "export.txt", kRoundTripRows, separator);
    EXPECT_EQ(ReadListFile(folder / "export.txt", separator), kRoundTripRows)
        << "separator " << int(separator);
  }
}

TEST(ListFileWriting, SaveThenLoadGivesTheRowsBack) {
  std::u16string everyCharacter;  // of the code page, but for NUL and the line ends
  for (unsigned byte = 1; byte < 0x100; ++byte) {
    if (byte != '\r' && byte != '\n' && byte != 11 && byte != 26) {
      everyCharacter += text::AnsiToUtf16(std::string(1, static_cast<char>(byte)));
    }
  }
  TRows expected = kRoundTripRows;
  expected.push_back({u"  ", u"\t"});  // blanks are saved, untested
  expected.push_back({u"todos", everyCharacter});
  TRows rows = expected;
  rows.push_back({u"", u"sem nome"});  // not saved
  TTempFolder folder;
  SaveListFile(folder / "lista.INI", rows);
  EXPECT_EQ(ReadSaved(folder / "lista.INI"), expected);
}

TEST(ListFileWriting, ExportReplacesTheFile) {
  TTempFolder folder;
  WriteBytes(folder / "export.txt", std::string(1000, 'x'));
  WriteListFile(folder / "export.txt", TRows{{u"a", u"b"}}, kSemicolon);
  EXPECT_EQ(ReadBytes(folder / "export.txt"), "a;b\r\n");
}

TEST(ListFileWriting, ExportIntoAMissingFolderGivesThePlatformMessage) {
  TTempFolder folder;
  try {
    WriteListFile(folder / "nada" / "export.txt", TRows{{u"a", u"b"}}, kSemicolon);
    ADD_FAILURE() << "written";
  } catch (const files::TFileError& error) {
    EXPECT_STREQ(error.what(), "No such file or directory");
  }
}

TEST(AtomicSave, ReplacesTheOldListAndLeavesNoTemporaryFile) {
  TTempFolder folder;
  WriteBytes(folder / "lista.INI", "velho;1\r\n");
  SaveListFile(folder / "lista.INI", TRows{{u"novo", u"2"}});
  EXPECT_EQ(ReadBytes(folder / "lista.INI"), "novo;2\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// Runs as root too: a file-size limit makes the write fail where permissions would not.
TEST(AtomicSave, FailedWriteKeepsTheOldList) {
  TTempFolder folder;
  const std::string old = "velho;1\r\n";
  WriteBytes(folder / "lista.INI", old);
  const TRows rows(100, TListRow{u"nome", std::u16string(100, u'x')});

  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previousLimit;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
  rlimit smallLimit = previousLimit;
  smallLimit.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
  std::string message;
  try {
    SaveListFile(folder / "lista.INI", rows);
  } catch (const files::TFileError& error) {
    message = error.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &previousLimit);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(message, "File too large");
  EXPECT_EQ(ReadBytes(folder / "lista.INI"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(AtomicSave, FolderInThePlaceOfTheListIsAnErrorAndStays) {
  TTempFolder folder;
  std::filesystem::create_directory(folder / "lista.INI");
  try {
    SaveListFile(folder / "lista.INI", TRows{{u"a", u"b"}});
    ADD_FAILURE() << "saved over a folder";
  } catch (const files::TFileError& error) {
    EXPECT_STREQ(error.what(), "Is a directory");
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "lista.INI"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
}  // namespace list
