// Window tests run headless, on private folders.

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/headless_session.h"

int main(int argc, char** argv) {
  const test_support::THeadlessSession session;
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
