#pragma once
// One level of undo for the changes that empty or replace many rows at once ("Apagar tudo", an
// import in "Limpar" mode, Delete on a selection of the grid).

#include <optional>

#include "list/list_rows.h"

namespace list {

class TRowsUndo {
 public:
  // Keeps `before`, the rows as they were before such a change, in place of any older state.
  void Remember(TListRows before);
  // Any other change to the rows: the kept state would undo that change too, so it is dropped.
  void Forget();
  bool CanUndo() const { return FBefore.has_value(); }
  // Puts the kept state back into rows and drops it (a second undo does nothing). Returns false,
  // leaving rows untouched, when nothing is kept.
  bool Undo(TListRows& rows);

 private:
  std::optional<TListRows> FBefore;
};

}  // namespace list
