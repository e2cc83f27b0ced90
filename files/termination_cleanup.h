#pragma once
// Temporary files removed when the process is told to end (SIGTERM, SIGINT, SIGHUP): a save or a
// run stopped with `kill` or Ctrl+C leaves no litter, only the earlier file as it was. A killed
// process (SIGKILL) cannot; its temporaries are removed by the next save to the same place.

#include <string_view>

namespace files {

// Installs the handler for the signals the process does not ignore; their default action follows
// once the temporaries are removed. Called once, at start-up.
void RemoveTemporariesOnTermination();

// The temporary files in progress, as TReplacingFile registers them: a fixed number of slots, so
// that the signal handler only reads memory that stays. A path that finds no slot (or is longer
// than a slot holds) is not registered: the next save's clean-up still removes it. Register gives
// the slot to Unregister, or -1.
int RegisterTemporary(std::string_view path);
void UnregisterTemporary(int slot);

}  // namespace files
