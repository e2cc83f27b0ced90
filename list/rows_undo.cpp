/*
 * Moves one kept state in and out of an optional, whose emptiness means there is nothing to undo.
 */
#include "list/rows_undo.h"

#include <utility>

namespace list {

void TRowsUndo::Remember(TListRows before) {
  FBefore = std::move(before);
}

void TRowsUndo::Forget() {
  FBefore.reset();
}

bool TRowsUndo::Undo(TListRows& rows) {
  if (!FBefore) return false;
  rows = std::move(*FBefore);
  FBefore.reset();
  return true;
}

}  // namespace list
