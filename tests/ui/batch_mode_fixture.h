#pragma once
// The main window in "Vários códigos" with rows handed over as the list window's "Fechar" leaves
// them, for the tests of what runs the marked rows.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "batch/batch_hand_over.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/shown_window_fixture.h"
#include "tests/ui/window_widgets.h"
#include "ui/common/radio_group.h"
#include "ui/main_window/main_window.h"

struct TRow {
  std::u16string fileName, text;
};

struct BatchModeTest : ShownWindowTest {
  void SetUp() override {
    ShownWindowTest::SetUp();
    Widgets(form).rbSel->Item(1)->click();  // "Vários códigos"
  }

  // The rows from entry 0 on, without gaps; "Gerar" can be clicked when there is any.
  void HandOver(const std::vector<TRow>& rows) {
    for (std::size_t i = 0; i < handOver.BatchFileNames.size(); ++i) {
      handOver.BatchFileNames[i] = i < rows.size() ? rows[i].fileName : u"";
      handOver.BatchTexts[i] = i < rows.size() ? rows[i].text : u"";
    }
    Widgets(form).bGerar->setEnabled(!rows.empty());
  }
};
