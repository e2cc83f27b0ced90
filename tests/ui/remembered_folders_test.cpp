// The folders of the last save, list file and batch run outlive the program: the next run opens
// each dialog there, and the batch folder box starts empty.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <thread>

#include "batch/batch_hand_over.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/remembered_folders_file.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/text_conversion.h"
#include "ui/list_window/list_window.h"
#include "ui/main_window/main_window.h"

namespace {

// One run of the program: both windows, as the program makes them.
struct TRun {
  FakeDialogs dialogs;
  batch::TBatchHandOver handOver;
  ui::TForm1 form{dialogs, handOver};
  ui::TfrmLista list{dialogs, handOver, &form};
};

QString In(const QTemporaryDir& folder, const char* name) {
  return folder.filePath(QString::fromLatin1(name));
}

TEST(RememberedFolders, SurviveARestartAndEachDialogOpensThere) {
  QTemporaryDir saves, batchFolder, lists, exports;
  std::ofstream(In(lists, "l.txt").toStdString()) << "a;b\r\n";
  {
    TRun first;
    first.dialogs.folderAnswers = {batchFolder.path()};
    Widgets(first.form).bPasta->click();
    first.dialogs.saveAnswers = {In(saves, "a.jpg")};
    Widgets(first.form).bGravar->click();
    first.dialogs.openAnswers = {In(lists, "l.txt")};
    Widgets(first.list).btImport->click();
    // Nothing remembered yet: every dialog opened in its default place.
    EXPECT_EQ(first.dialogs.folderStarts, std::vector<QString>{QString()});
    EXPECT_TRUE(first.dialogs.saveAsked.at(0).Folder.isEmpty());
    EXPECT_TRUE(first.dialogs.openAsked.at(0).Folder.isEmpty());
    EXPECT_TRUE(first.dialogs.errors.empty());
  }
  QFile file(RememberedFoldersFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString written = QString::fromUtf8(file.readAll());
  for (const QTemporaryDir* folder : {&saves, &batchFolder, &lists}) {
    EXPECT_TRUE(written.contains(folder->path())) << written.toStdString();
  }

  TRun next;
  // No folder is taken for the run before the user picks one: "Gerar" would write into the last
  // run's folder, replacing its files, without asking.
  EXPECT_TRUE(Widgets(next.form).Edit1->text().isEmpty());
  EXPECT_TRUE(next.form.OutputFolder().empty());
  Widgets(next.form).bGerar->setEnabled(true);
  Widgets(next.form).bGerar->click();
  EXPECT_EQ(next.dialogs.messages,
            std::vector<QString>{QStringLiteral("Tens de indicar a pasta para os códigos.")});
  next.dialogs.saveAnswers = {std::nullopt, In(exports, "e.txt"), std::nullopt};
  next.dialogs.folderAnswers = {std::nullopt};
  next.dialogs.openAnswers = {std::nullopt};
  Widgets(next.form).bGravar->click();
  Widgets(next.form).bPasta->click();  // cancelled: the box stays empty
  Widgets(next.list).btImport->click();
  Widgets(next.list).bExportar->click();  // import and export share their folder
  Widgets(next.list).bExportar->click();
  EXPECT_EQ(next.dialogs.saveAsked.at(0).Folder, saves.path());
  EXPECT_EQ(next.dialogs.folderStarts, std::vector<QString>{batchFolder.path()});
  EXPECT_TRUE(Widgets(next.form).Edit1->text().isEmpty());
  EXPECT_EQ(next.dialogs.openAsked.at(0).Folder, lists.path());
  EXPECT_EQ(next.dialogs.saveAsked.at(1).Folder, lists.path());
  EXPECT_EQ(next.dialogs.saveAsked.at(2).Folder, exports.path());
  EXPECT_TRUE(next.dialogs.errors.empty());
}

TEST(RememberedFolders, AFolderThatIsGoneIsNotOffered) {
  auto gone = std::make_unique<QTemporaryDir>();
  {
    TRun first;
    first.dialogs.folderAnswers = {gone->path()};
    Widgets(first.form).bPasta->click();
    // A save that failed is no save: its folder is not remembered.
    first.dialogs.saveAnswers = {In(*gone, "missing/a.jpg")};
    Widgets(first.form).bGravar->click();
    ASSERT_EQ(first.dialogs.errors.size(), 1u);
  }
  gone.reset();
  TRun next;
  EXPECT_TRUE(Widgets(next.form).Edit1->text().isEmpty());
  EXPECT_TRUE(next.form.OutputFolder().empty());
  next.dialogs.saveAnswers = {std::nullopt};
  Widgets(next.form).bGravar->click();
  EXPECT_TRUE(next.dialogs.saveAsked.at(0).Folder.isEmpty());
}

// A FIFO where the settings are: never opened, so the start does not wait for a writer; the run
// goes on with the defaults and says nothing, and remembering a folder leaves the FIFO as it is.
// A writer stands ready: a window that opens the FIFO after all reads a folder from it.
TEST(RememberedFolders, ASettingsFileThatIsAFifoGivesTheDefaultsSilently) {
  QFile::remove(RememberedFoldersFile());
  ASSERT_TRUE(QDir().mkpath(QFileInfo(RememberedFoldersFile()).absolutePath()));
  const QByteArray fifo = QFile::encodeName(RememberedFoldersFile());
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  QTemporaryDir offered, picked;
  std::thread writer([&] {
    const int descriptor = ::open(fifo.constData(), O_WRONLY);
    const QByteArray settings = "[folders]\nbatch=" + QFile::encodeName(offered.path()) + "\n";
    if (descriptor >= 0) {
      (void)!::write(descriptor, settings.constData(), static_cast<size_t>(settings.size()));
      ::close(descriptor);
    }
  });
  {
    TRun run;
    run.dialogs.folderAnswers = {picked.path(), std::nullopt};
    Widgets(run.form).bPasta->click();
    Widgets(run.form).bPasta->click();
    EXPECT_EQ(run.dialogs.folderStarts, (std::vector<QString>{QString(), QString()}));
    EXPECT_EQ(Widgets(run.form).Edit1->text(), picked.path());
    EXPECT_TRUE(run.dialogs.errors.empty());
    EXPECT_TRUE(run.dialogs.messages.empty());
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo.toStdString()));
  // Lets the writer's opening end, then removes the FIFO.
  const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
  writer.join();
  ::close(reader);
  QFile::remove(RememberedFoldersFile());
}

TEST(RememberedFolders, ASettingsFileThatCannotBeWrittenIsNoError) {
  QFile::remove(RememberedFoldersFile());
  ASSERT_TRUE(QDir().mkpath(RememberedFoldersFile()));
  QTemporaryDir batchFolder;
  {
    TRun run;
    run.dialogs.folderAnswers = {batchFolder.path()};
    Widgets(run.form).bPasta->click();
    EXPECT_EQ(Widgets(run.form).Edit1->text(), batchFolder.path());
    EXPECT_TRUE(run.dialogs.errors.empty());
  }
  EXPECT_TRUE(QFileInfo(RememberedFoldersFile()).isDir());
  ASSERT_TRUE(QDir(RememberedFoldersFile()).removeRecursively());
}

}  // namespace
