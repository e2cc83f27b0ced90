#pragma once
// --verify of the commands that write one file: the file read back from the disk through zbar.

#include <string>
#include <string_view>

#include "cli/commands.h"
#include "picture/picture_format.h"
#include "verify/read_back.h"

namespace cli {

// The help line of --verify for image and jpeg.
inline constexpr std::string_view kVerifyHelp =
    "  --verify              read the written file back from the disk with zbar and compare its\n"
    "                        bytes with the text's; a file that does not read back is kept and\n"
    "                        the exit status is 1; a text not all ASCII that readers guessing\n"
    "                        its character set show otherwise (zbar without its binary mode)\n"
    "                        gets a warning, unless --eci marks it\n";

// Reads path back; says "<path>: read back" on stdout, or why not on stderr; with
// expected.CheckShown, warns on stderr when readers that guess the character set show another
// text. Returns kExitSuccess or kExitSomeFailed.
int CheckReadBack(std::string_view command, const std::string& path, picture::TPictureFormat format,
                  const verify::TExpectedSymbol& expected);

}  // namespace cli
