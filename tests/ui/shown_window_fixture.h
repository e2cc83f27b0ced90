#pragma once
// The main window shown on screen, its dialogs scripted, with a scratch folder for what it writes:
// the ground every test of the window's own flows stands on.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include "batch/batch_hand_over.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/main_window/main_window.h"

struct ShownWindowTest : testing::Test {
  FakeDialogs dialogs;
  batch::TBatchHandOver handOver;
  ui::TForm1 form{dialogs, handOver};
  QTemporaryDir folder;

  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  QString PathIn(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
};
