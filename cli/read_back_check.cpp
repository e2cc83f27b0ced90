/*
 * Reads a written picture back from its path, compares it with the expected symbol and turns the
 * outcome into messages and an exit status. A failed comparison returns at once, so the warning
 * about readers showing another text is given only for a file that did read back.
 */
#include "cli/read_back_check.h"

#include <cstdio>

#include "cli/printing.h"
#include "cli/shown_otherwise.h"
#include "text/control_characters.h"

namespace cli {

int CheckReadBack(std::string_view command, const std::string& path, picture::TPictureFormat format,
                  const verify::TExpectedSymbol& expected) {
  const verify::TReadBack readBack = verify::ReadBackFile(path, format, expected);
  if (!readBack.ReadBack) {
    PrintError(command,
               "'" + path + "' does not read back: " + readBack.Reason + "; the file is kept");
    return kExitSomeFailed;
  }
  std::printf("%s: read back\n", text::EscapeControlCharacters(path).c_str());
  // Still a success: the bytes are right, and --eci is the user's choice.
  if (readBack.Shown) {
    PrintError(command, "warning: '" + path + "' " + ShownOtherwiseClause(*readBack.Shown) + "; " +
                            kEciHint);
  }
  return kExitSuccess;
}

}  // namespace cli
