#pragma once
// A run's manifest: one RFC 4180 line per file, with no header, so that the manifests of the
// shards of a list, put one after the other, are the manifest of the whole list.
//   row,file,version,level,modules,module size,bytes,read back,sha256,shown
// where shown is the text readers that guess the character set show instead of the row's, when
// they do (empty otherwise): the last column, so that readers of the earlier nine still work.

#include <string>

#include "batch/row_check.h"

namespace batch {

// The record's line, CR LF at its end; a field with a comma, a quote or a line break is quoted.
std::string ManifestLine(const TRowRecord& record);

}  // namespace batch
