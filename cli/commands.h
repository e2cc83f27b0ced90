#pragma once
// The subcommands of selvarqr. Each takes the arguments after its name and returns its exit status.

#include <string>
#include <string_view>
#include <vector>

#include "qr/qr_code_symbol.h"

namespace cli {

using TArguments = std::vector<std::string>;

// The exit statuses of every command, as --help and the README tell them.
enum TExitStatus : int {
  kExitSuccess = 0,
  kExitSomeFailed = 1,  // some rows or files were not written
  kExitBadUsage = 2,    // bad usage or input: one line on stderr
  kExitNoSymbol = 3,    // the text fits no symbol
};

int RunGridCommand(const TArguments& args);
int RunJpegCommand(const TArguments& args);
int RunImageCommand(const TArguments& args);

// Writes the JPEG picture "Gravar" saves for text to output, telling failures on stderr as
// "selvarqr <command>: ..."; returns the exit status (a text that fits no symbol writes nothing
// and gives kExitNoSymbol). The symbol is made with options. With verify the file is read back
// after it is written (cli/read_back_check.h). A caption (UTF-8) goes under the code.
int WriteGravarJpeg(std::string_view command, const std::u16string& text, const std::string& output,
                    const qr::TSymbolOptions& options = {}, bool verify = false,
                    std::string_view caption = {});
int RunBatchCommand(const TArguments& args);
int RunSheetCommand(const TArguments& args);
// Prints the text of a Wi-Fi network, contact, e-mail, phone, SMS, place or SEPA transfer.
int RunTextCommand(const TArguments& args);

}  // namespace cli
