/*
 * Finds a window's widgets by object name and hands them to a test as typed pointers. Widgets()
 * picks the struct by the window's static type, and its constructor runs one WidgetOf search for
 * each member. The pointers own nothing and must not be used once the window is destroyed. Nothing
 * is cached: each Widgets() call searches again, and one missing name fails the test even if it
 * reads only other members.
 */
#pragma once
// The windows' widgets as a user's tools find them: by their object names, within the window they
// belong to (the list window is a child of the main window and repeats some names).

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

#include "ui/common/radio_group.h"
#include "ui/list_window/help_panel.h"
#include "ui/list_window/list_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windows_memo.h"

// The one T named name whose window is window; fails the test when there is none.
template <typename T>
T* WidgetOf(const QWidget& window, const char* name) {
  // findChildren searches the whole subtree, so for the main window it also reaches into a list
  // window parented to it.
  for (T* found : window.findChildren<T*>(QString::fromLatin1(name))) {
    if constexpr (std::is_base_of_v<QWidget, T>) {
      // QLabel derives from QFrame, so a search of the main window for the QFrame "Panel2" also
      // matches the list window's QLabel "Panel2"; its window() is the list window, so it is
      // skipped.
      if (found->window() == &window) return found;
    } else {
      // A QAction has no window(), so it must be a direct child of the window; one owned by a
      // nested widget is not found.
      if (found->parent() == &window) return found;
    }
  }
  // This failure is not fatal: the test runs on with a null pointer, and using that member would
  // crash it.
  ADD_FAILURE() << "no widget named " << name;
  return nullptr;
}

// A new member needs both its field and its initializer, with the name spelled exactly as the
// object name.
struct TForm1Widgets {
  explicit TForm1Widgets(const ui::TForm1& form)
      : Panel2(WidgetOf<QFrame>(form, "Panel2")),
        Label1(WidgetOf<QLabel>(form, "Label1")),
        sTC(WidgetOf<QLabel>(form, "sTC")),
        Memo1(WidgetOf<ui::TWindowsMemo>(form, "Memo1")),
        rbSel(WidgetOf<ui::TRadioGroup>(form, "rbSel")),
        Panel1(WidgetOf<QFrame>(form, "Panel1")),
        PaintBox1(WidgetOf<QWidget>(form, "PaintBox1")),
        CopyAction(WidgetOf<QAction>(form, "CopyAction")),
        Panel3(WidgetOf<QFrame>(form, "Panel3")),
        bGerar(WidgetOf<QPushButton>(form, "bGerar")),
        bGravar(WidgetOf<QPushButton>(form, "bGravar")),
        bDados(WidgetOf<QPushButton>(form, "bDados")),
        bSair(WidgetOf<QPushButton>(form, "bSair")),
        bParar(WidgetOf<QPushButton>(form, "bParar")),
        Panel4(WidgetOf<QFrame>(form, "Panel4")),
        Label2(WidgetOf<QLabel>(form, "Label2")),
        Edit1(WidgetOf<QLineEdit>(form, "Edit1")),
        bPasta(WidgetOf<QPushButton>(form, "bPasta")),
        StatusBar1(WidgetOf<QStatusBar>(form, "StatusBar1")),
        StatusPanel1(WidgetOf<QLabel>(form, "StatusPanel1")),
        StatusPanel2(WidgetOf<QLabel>(form, "StatusPanel2")) {}

  QFrame* Panel2;
  QLabel* Label1;
  QLabel* sTC;
  ui::TWindowsMemo* Memo1;
  ui::TRadioGroup* rbSel;
  QFrame* Panel1;
  QWidget* PaintBox1;  // the preview, a plain widget to Qt's type system
  QAction* CopyAction;
  QFrame* Panel3;
  QPushButton* bGerar;
  QPushButton* bGravar;
  QPushButton* bDados;
  QPushButton* bSair;
  QPushButton* bParar;
  QFrame* Panel4;
  QLabel* Label2;
  QLineEdit* Edit1;
  QPushButton* bPasta;
  QStatusBar* StatusBar1;
  QLabel* StatusPanel1;
  QLabel* StatusPanel2;
};

struct TfrmListaWidgets {
  explicit TfrmListaWidgets(const ui::TfrmLista& window)
      : Panel1(WidgetOf<QFrame>(window, "Panel1")),
        bInicio(WidgetOf<QToolButton>(window, "bInicio")),
        chk(WidgetOf<QCheckBox>(window, "chk")),
        rgE(WidgetOf<ui::TRadioGroup>(window, "rgE")),
        rgS(WidgetOf<ui::TRadioGroup>(window, "rgS")),
        rImp(WidgetOf<ui::TRadioGroup>(window, "rImp")),
        btAjuda(WidgetOf<QToolButton>(window, "btAjuda")),
        bLimpar(WidgetOf<QToolButton>(window, "bLimpar")),
        btImport(WidgetOf<QToolButton>(window, "btImport")),
        bExportar(WidgetOf<QToolButton>(window, "bExportar")),
        btSair(WidgetOf<QToolButton>(window, "btSair")),
        SG1(WidgetOf<QTableView>(window, "SG1")),
        Panel3(WidgetOf<ui::THelpPanel>(window, "Panel3")),
        bFechar(WidgetOf<QPushButton>(window, "bFechar")),
        Panel2(WidgetOf<QLabel>(window, "Panel2")) {}

  QFrame* Panel1;
  QToolButton* bInicio;
  QCheckBox* chk;
  ui::TRadioGroup* rgE;
  ui::TRadioGroup* rgS;
  ui::TRadioGroup* rImp;
  QToolButton* btAjuda;
  QToolButton* bLimpar;
  QToolButton* btImport;
  QToolButton* bExportar;
  QToolButton* btSair;
  QTableView* SG1;
  ui::THelpPanel* Panel3;
  QPushButton* bFechar;
  // A QLabel here, while the main window's Panel2 is a QFrame, so the two structs are not
  // interchangeable.
  QLabel* Panel2;
};

// Returned by value: the temporary ends with the statement, but a widget pointer copied out of it
// stays usable while the window lives.
inline TForm1Widgets Widgets(const ui::TForm1& form) {
  return TForm1Widgets(form);
}
inline TfrmListaWidgets Widgets(const ui::TfrmLista& window) {
  return TfrmListaWidgets(window);
}
