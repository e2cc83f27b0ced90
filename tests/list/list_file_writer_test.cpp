#include "list/list_file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <span>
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

// Windows-1252 exactly as before whenever every written character fits it; otherwise UTF-8 after
// its byte-order mark, so that nothing typed turns into "?" or a look-alike.
TEST(ListFileWriting, WritesCompleteRowsInAnsiOrElseInUtf8WithCRLF) {
  const struct {
    const char* what;
    TRows rows;
    char16_t separator;
    std::string bytes;
  } cases[] = {
      {"Windows-1252",
       {{u"a", u"b"}, {u"só nome 中", u""}, {u"", u"só texto 中"}, {u" ", u" "}, {u"é", u"€ Ÿ"}},
       kSemicolon,
       "a;b\r\n ; \r\n\xE9;\x80 \x9F\r\n"},
      {"Windows-1252 with tabs", {{u"a", u"b"}, {u"é", u"€"}}, kTab, "a\tb\r\n\xE9\t\x80\r\n"},
      {"a character beyond it",
       {{u"a", u"b"}, {u"é", u"€ ā 中 😀\u00A0\u2028"}},
       kSemicolon,
       "\xEF\xBB\xBF"
       "a;b\r\n\xC3\xA9;\xE2\x82\xAC \xC4\x81 \xE4\xB8\xAD "
       "\xF0\x9F\x98\x80\xC2\xA0\xE2\x80\xA8\r\n"},
      {"a name beyond it with a text within it",
       {{u"東京", u"Olá"}},
       kSemicolon,
       "\xEF\xBB\xBF"
       "\xE6\x9D\xB1\xE4\xBA\xAC;Ol\xC3\xA1\r\n"},
      {"bytes that would read as a byte-order mark",
       {{u"ï»¿x", u"b"}},
       kComma,
       "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBFx,b\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FormatListFile(c.rows, c.separator), c.bytes);
  }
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

// Characters that Windows-1252 lacks, which the file then carries as UTF-8.
const TListRow kBeyondAnsiRow = {u"Łódź", u"Ωmega 東京 😀 a\u00A0b\u2028c"};

TRows WithRowBeyondAnsi(TRows rows) {
  rows.push_back(kBeyondAnsiRow);
  return rows;
}

TEST(ListFileWriting, ExportThenImportGivesTheRowsBackForEachSeparator) {
  TTempFolder folder;
  for (const TRows& rows : {kRoundTripRows, WithRowBeyondAnsi(kRoundTripRows)}) {
    for (const char16_t separator : kSeparatorChoices) {
      WriteListFile(folder / "export.txt", rows, separator);
      EXPECT_EQ(ReadListFile(folder / "export.txt", separator), rows)
          << "separator " << int(separator);
    }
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
  SaveListFile(folder / "lista.INI", WithRowBeyondAnsi(rows));
  EXPECT_EQ(ReadSaved(folder / "lista.INI"), WithRowBeyondAnsi(expected));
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

// Runs as root too: a file-size limit makes the write fail where permissions would not. The
// saved list and an export over an existing list alike: the old file stays whole.
TEST(AtomicSave, FailedWriteKeepsTheOldList) {
  const struct {
    const char* Name;
    void (*Write)(const std::filesystem::path&, std::span<const TListRow>);
  } writers[] = {
      {"Fechar", SaveListFile},
      {"Exportar", [](const std::filesystem::path& path,
                      std::span<const TListRow> rows) { WriteListFile(path, rows, kTab); }},
  };
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.Name);
    TTempFolder folder;
    const std::string old = "velho;1\r\n";
    WriteBytes(folder / "lista.INI", old);
    std::filesystem::permissions(folder / "lista.INI", std::filesystem::perms(0640));
    const TRows rows(100, TListRow{u"nome", std::u16string(100, u'x')});

    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit smallLimit = previousLimit;
    smallLimit.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
    std::string message;
    try {
      writer.Write(folder / "lista.INI", rows);
    } catch (const files::TFileError& error) {
      message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(message, "File too large");
    EXPECT_EQ(ReadBytes(folder / "lista.INI"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    // Written, the list keeps its permission bits.
    writer.Write(folder / "lista.INI", TRows{{u"a", u"b"}});
    EXPECT_EQ(std::filesystem::status(folder / "lista.INI").permissions(),
              std::filesystem::perms(0640));
  }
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

// "Fechar" replaces the saved list with what it was: its permission bits and owner, the file a
// link points to (the link stays), and no temporary files of earlier saves that were killed.
TEST(AtomicSave, KeepsModeOwnerAndLinkAndClearsLeftoversOfKilledSaves) {
  namespace fs = std::filesystem;
  TTempFolder folder;
  fs::create_directory(folder / "real");
  WriteBytes(folder / "real/lista.INI", "velho;1\r\n");
  fs::create_symlink("real/lista.INI", folder / "lista.INI");
  fs::permissions(folder / "real/lista.INI", fs::perms(0600));
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((folder / "real/lista.INI").c_str(), 65534, 65534), 0);
  }
  // A process that no longer runs: the first free id from the top of the usual range.
  pid_t gone = 4194303;
  while (::kill(gone, 0) == 0 || errno != ESRCH) --gone;
  const std::string left = "lista.INI." + std::to_string(gone) + ".tmp";
  const std::string leftAgain = "lista.INI." + std::to_string(gone) + ".3.tmp";
  const std::string ours = "lista.INI." + std::to_string(::getpid()) + ".tmp";  // a live save
  for (const std::string& name :
       {left, leftAgain, ours, std::string("lista.INI.bak"), std::string("lista.INI.12x.tmp")}) {
    WriteBytes(folder / "real" / name, "x");
  }

  SaveListFile(folder / "lista.INI", TRows{{u"novo", u"2"}});

  EXPECT_TRUE(fs::is_symlink(folder / "lista.INI"));
  EXPECT_EQ(ReadBytes(folder / "real/lista.INI"), "novo;2\r\n");
  const fs::perms kept = fs::status(folder / "real/lista.INI").permissions();
  EXPECT_EQ(kept, fs::perms(0600));
  struct stat status {};
  ASSERT_EQ(::stat((folder / "real/lista.INI").c_str(), &status), 0);
  if (root) {
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder / "real")) {
    names.push_back(entry.path().filename().string());
  }
  std::vector<std::string> expected = {"lista.INI", ours, "lista.INI.12x.tmp", "lista.INI.bak"};
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

// A name near the file system's limit of 255 bytes leaves room for the temporary name beside it,
// also when that name is taken and a numbered one must be tried. Every first temporary name the
// save could try, whatever its cut, is taken here; each stays as it was.
TEST(AtomicSave, ANameNearTheLimitIsSavedWhenItsTemporaryNameIsTaken) {
  namespace fs = std::filesystem;
  TTempFolder folder;
  const std::string name = std::string(246, 'n') + ".INI";  // 250 bytes
  const std::string pid = "." + std::to_string(::getpid()) + ".tmp";
  std::vector<std::string> taken;
  for (std::size_t kept = 200; kept + pid.size() <= 255; ++kept) {
    taken.push_back(name.substr(0, kept) + pid);
    WriteBytes(folder / taken.back(), "x");
  }

  SaveListFile(folder / name, TRows{{u"novo", u"2"}});

  EXPECT_EQ(ReadBytes(folder / name), "novo;2\r\n");
  for (const std::string& other : taken) EXPECT_EQ(ReadBytes(folder / other), "x") << other.size();
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}),
            static_cast<std::ptrdiff_t>(taken.size() + 1));
}

// Something that is no regular file where the saved list is (a FIFO someone made) is an error
// at once, at the load and at the save, and stays as it was; nothing waits for a writer.
TEST(AtomicSave, AFifoInThePlaceOfTheListIsRefusedWithoutWaiting) {
  TTempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "lista.INI").c_str(), 0600), 0);
  for (const bool save : {false, true}) {
    std::string message;
    try {
      if (save) {
        SaveListFile(folder / "lista.INI", TRows{{u"a", u"b"}});
      } else {
        ReadSaved(folder / "lista.INI");
      }
    } catch (const files::TFileError& error) {
      message = error.what();
    }
    EXPECT_EQ(message, "Is a FIFO, not a regular file") << save;
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "lista.INI"));
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
}  // namespace list
