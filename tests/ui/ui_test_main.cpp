// Window tests run headless, on private folders, and each starts with no remembered folders.

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/headless_session.h"
#include "tests/ui/remembered_folders_file.h"

namespace {

struct EachTestForgetsFolders : testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { ForgetRememberedFolders(); }
};

}  // namespace

int main(int argc, char** argv) {
  const test_support::THeadlessSession session;
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new EachTestForgetsFolders);
  return RUN_ALL_TESTS();
}
