/*
 * Picks the command named by the first argument and runs it with the arguments after it. kCommands
 * is the one table behind both the dispatch in main and the list that PrintUsage prints, so a new
 * command needs one entry there. main answers help and version itself; a command goes through
 * RunGuarded, whose result becomes the exit status.
 */
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/printing.h"
#include "files/termination_cleanup.h"
#include "text/control_characters.h"

namespace {

// Run gets the arguments without the program's and the command's name, and returns the exit
// status.
struct TCommand {
  std::string_view Name;
  std::string_view Summary;
  int (*Run)(const cli::TArguments&);
};

constexpr TCommand kCommands[] = {
    {"grid", "print the module grid of a text as lines of 0 and 1", cli::RunGridCommand},
    {"jpeg", "write the JPEG picture of a text, as \"Gravar\" saves it", cli::RunJpegCommand},
    {"image", "write the symbol of a text as PNG, SVG, PDF or JPEG", cli::RunImageCommand},
    {"batch", "write one picture per row of a list file, on every core", cli::RunBatchCommand},
    {"sheet", "write label sheets (PDF) with a code and caption per row", cli::RunSheetCommand},
    {"text", "print a Wi-Fi, contact, e-mail, phone, SMS, place or SEPA payment text",
     cli::RunTextCommand},
};

// Memory running out, or any other failure of the library, ends a command with one line, never
// with an abort.
int RunGuarded(const TCommand& command, char** first, char** last) {
  // bad_alloc is itself a std::exception, so its handler has to stand first to give the plain
  // message. A command that ends in either handler exits with kExitSomeFailed.
  try {
    return command.Run(cli::TArguments(first, last));
  } catch (const std::bad_alloc&) {
    cli::PrintError(command.Name, "out of memory");
  } catch (const std::exception& error) {
    cli::PrintError(command.Name, error.what());
  }
  return cli::kExitSomeFailed;
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "Usage: selvarqr COMMAND [OPTIONS]\n"
               "Selvar QR Code on the command line: QR Code symbols (ISO/IEC 18004; level L, or M, "
               "Q, H).\n\n"
               "Commands:\n");
  // A string_view need not end in a NUL, so each length is passed as the precision. Names are
  // padded to 8 columns ("grid" gets four blanks); a longer name would push its summary out of
  // line.
  for (const TCommand& command : kCommands) {
    std::fprintf(out, "  %-8.*s %.*s\n", static_cast<int>(command.Name.size()), command.Name.data(),
                 static_cast<int>(command.Summary.size()), command.Summary.data());
  }
  std::fprintf(out,
               "\nEvery command takes --level L|M|Q|H, --boost-level and --eci (UTF-8 marked for\n"
               "readers); image and batch also --dark and --light (#RRGGBB) for PNG, SVG and PDF.\n"
               "'selvarqr COMMAND --help' describes a command; 'selvarqr --version' tells the\n"
               "version.\n"
               "Exit status: 0 success, 1 some rows or files failed, 2 bad usage or input,\n"
               "3 a text that fits no symbol.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return cli::kExitBadUsage;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(stdout);
    return cli::kExitSuccess;
  }
  if (name == "--version") {
    std::printf("selvarqr %s\n", SELVAR_VERSION);
    return cli::kExitSuccess;
  }
  // Set up before any command runs, so that it is in force when the first file is written; help
  // and version return above without it.
  files::RemoveTemporariesOnTermination();
  for (const TCommand& command : kCommands) {
    // For "selvarqr grid abc" argc is 3, so the range from argv + 2 to argv + 3 holds just "abc";
    // with no more arguments it is empty.
    if (command.Name == name) return RunGuarded(command, argv + 2, argv + argc);
  }
  // The name is whatever was typed, so the message goes through EscapeControlCharacters before it
  // reaches the terminal.
  const std::string shown = "unknown command '" + std::string(name) + "' (see 'selvarqr --help')";
  std::fprintf(stderr, "selvarqr: %s\n", text::EscapeControlCharacters(shown).c_str());
  return cli::kExitBadUsage;
}
