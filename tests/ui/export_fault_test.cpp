// "Gravar" when the file cannot be written: the error box tells which file and why, the window
// goes on, and no half picture is left behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "batch/batch_hand_over.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/unprivileged.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/shown_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

namespace {

struct GravarFaultTest : ShownWindowTest {
  // "Gravar" with the save dialog answering path; gives the error box's text, if one was shown.
  QString GravarInto(const QString& path) {
    dialogs.errors.clear();
    dialogs.saveAnswers = {path};
    Widgets(form).bGravar->click();
    return dialogs.errors.empty() ? QString() : dialogs.errors.back();
  }
  std::uintmax_t SizeOf(const QString& path) {
    return std::filesystem::file_size(path.toStdString());
  }
};

TEST_F(GravarFaultTest, AFullDeviceShowsTheWriteError) {
  EXPECT_EQ(GravarInto("/dev/full"),
            QString("Cannot write file \"/dev/full\". ") + std::strerror(ENOSPC) + ".");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  // The window is still there for the next try.
  EXPECT_EQ(GravarInto(folder.filePath("ok.jpg")), QString());
  EXPECT_GT(SizeOf(folder.filePath("ok.jpg")), 0u);
}

TEST_F(GravarFaultTest, ADiskThatFillsUpKeepsTheEarlierPictureByteForByte) {
  const QString path = folder.filePath("x.jpg");
  ASSERT_EQ(GravarInto(path), QString());
  ASSERT_GT(SizeOf(path), 4096u);
  const std::string before = test_support::ReadBytes(path.toStdString());
  Widgets(form).Memo1->SetText(u"outro texto");
  QString error;
  {
    const test_support::TFileSizeLimit limit(4096);
    error = GravarInto(path);
  }
  EXPECT_EQ(error, "Cannot write file \"" + path + "\". " + std::strerror(EFBIG) + ".");
  EXPECT_EQ(test_support::ReadBytes(path.toStdString()), before);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.jpg"});
}

// A white picture would be a code that reads as nothing: "Gravar" says why in Portuguese, with
// the size and the limit, and asks for no file.
TEST_F(GravarFaultTest, ATextTooLongForACodeIsSaidAndNothingIsAsked) {
  Widgets(form).Memo1->SetText(std::u16string(1560, u'ç'));  // 3120 bytes
  Widgets(form).bGravar->click();
  EXPECT_TRUE(dialogs.saveAsked.empty());
  EXPECT_EQ(dialogs.messages,
            std::vector<QString>{"O texto é longo demais para um código: 3120 de 2953 bytes. "
                                 "Não foi gravado nenhum ficheiro."});
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(GravarFaultTest, AReadOnlyFolderShowsTheCreateErrorAndGetsNoFile) {
  const std::filesystem::path readOnly = folder.filePath("ro").toStdString();
  test_support::MakeReadOnlyFolder(readOnly);
  const QString path = folder.filePath("ro/x.jpg");
  QString error;
  {
    const test_support::TUnprivileged user;
    if (!user.BitsApply()) GTEST_SKIP() << "cannot act as an ordinary user";
    error = GravarInto(path);
  }
  EXPECT_EQ(error, "Cannot create file \"" + path + "\". " + std::strerror(EACCES) + ".");
  EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

}  // namespace
