#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "batch/parallel_batch.h"
#include "cli/argument_cursor.h"
#include "cli/commands.h"
#include "cli/picture_options.h"
#include "cli/progress_bar.h"
#include "cli/usage_error.h"
#include "files/file_error.h"
#include "list/list_file_reader.h"
#include "list/separators.h"
#include "text/utf8.h"

namespace cli {
namespace {

constexpr int kMaxJobs = 256;

struct SeparatorName {
  std::string_view name;
  char16_t separator;
};

constexpr SeparatorName kSeparatorNames[] = {
    {"semicolon", list::kSemicolon},
    {"comma", list::kComma},
    {"tab", list::kTab},
};

constexpr std::string_view kHelp =
    "Usage: selvarqr batch LIST -o DIR [--separator semicolon|comma|tab] [--jobs N]\n"
    "                      [--format png|svg|pdf|jpeg] [--module-pixels N | --size PIXELS]\n"
    "                      [--module-mm X] [--quiet-zone N]\n"
    "Writes DIR/<name>.jpg for every row of the list file LIST, the same pictures the window's\n"
    "batch run writes, or DIR/<name>.png, .svg or .pdf with --format (JPEG is the default; with\n"
    "any size option its modules are whole pixels, as 'selvarqr image' draws them). LIST is read "
    "as the window imports it: a byte-order mark picks UTF-8 or\n"
    "UTF-16, otherwise Windows-1252 (lines in UTF-8 are recognised); each line is a file name,\n"
    "the separator and the text; lines without a separator or with a blank name or text are\n"
    "skipped. There is no limit on the number of rows.\n\n"
    "  -o DIR, --output DIR  the folder for the pictures (must exist)\n"
    "  --separator SEP       semicolon (default), comma or tab\n"
    "  --jobs N              rows written at once (default: the number of cores)\n";

constexpr std::string_view kHelpEnd =
    "\nA failing row does not stop the others; they are listed at the end. A row whose text fits\n"
    "no symbol writes no file and is listed. When rows share a file name, the last whose text\n"
    "fits is written, and a line says how many names repeated.\n"
    "Exit status: 0 all written, 1 some rows failed, 2 bad usage, unreadable LIST or unusable "
    "DIR.\n";

struct BatchOptions {
  std::string list;
  std::string folder;
  char16_t separator = list::kSemicolon;
  int jobs = std::max(1u, std::thread::hardware_concurrency());
  batch::TBatchFormat format;
};

char16_t ParseSeparator(const std::string& value) {
  for (const SeparatorName& entry : kSeparatorNames) {
    if (entry.name == value) return entry.separator;
  }
  throw UsageError("unknown separator '" + value + "' (semicolon, comma or tab)");
}

int ParseJobs(const std::string& value) {
  const std::optional<int> jobs = WholeNumber(value, 1, kMaxJobs);
  if (!jobs) throw UsageError("--jobs takes a whole number from 1 to 256, not '" + value + "'");
  return *jobs;
}

BatchOptions ParseBatchOptions(const Arguments& args) {
  BatchOptions options;
  TPictureArguments picture;
  std::optional<std::string> list, folder;
  for (TArgumentCursor cursor(args); !cursor.Done();) {
    const std::string& arg = cursor.Next();
    if (arg == "-o" || arg == "--output") {
      folder = cursor.ValueOf(arg);
    } else if (arg == "--separator") {
      options.separator = ParseSeparator(cursor.ValueOf(arg));
    } else if (arg == "--jobs") {
      options.jobs = ParseJobs(cursor.ValueOf(arg));
    } else if (TakePictureOption(arg, cursor, picture)) {
      continue;  // kept in picture
    } else if (arg.starts_with("-") && arg != "-") {
      throw UsageError("unknown option '" + arg + "'");
    } else {
      if (list) throw UsageError("more than one LIST given");
      list = arg;
    }
  }
  if (!list) throw UsageError("no LIST given");
  if (!folder) throw UsageError("no output folder given (-o DIR)");
  options.list = *list;
  options.folder = *folder;
  const picture::TPictureFormat format = picture.Format.value_or(picture::TPictureFormat::Jpeg);
  if (format != picture::TPictureFormat::Jpeg || picture.AnySize()) {
    options.format.Picture = PictureOptionsFor(format, picture);
  }
  return options;
}

void CheckOutputFolder(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw UsageError("the output folder '" + folder + "' does not exist or is not a folder");
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    throw UsageError("cannot write into the output folder '" + folder + "'");
  }
}

void ReportFailures(const batch::TBatchOutcome& outcome) {
  for (const batch::TBatchFailure& failure : outcome.Failures) {
    std::fprintf(stderr, "selvarqr batch: row %zu (%s): %s\n", failure.Row,
                 text::EncodeUtf8(failure.FileName).c_str(), failure.Reason.c_str());
  }
}

}  // namespace

int RunBatchCommand(const Arguments& args) {
  if (AsksForHelp(args)) {
    std::fputs(std::string(kHelp).append(kPictureOptionsHelp).append(kHelpEnd).c_str(), stdout);
    return kExitSuccess;
  }
  BatchOptions options;
  std::vector<list::TListRow> rows;
  try {
    options = ParseBatchOptions(args);
    CheckOutputFolder(options.folder);
    try {
      rows = list::ReadListFile(options.list, options.separator);
    } catch (const files::TFileError& error) {
      throw UsageError("cannot read '" + options.list + "': " + error.what());
    }
  } catch (const UsageError& error) {
    std::fprintf(stderr, "selvarqr batch: %s\n", error.what());
    return kExitBadUsage;
  }

  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  std::optional<TProgressBar> bar;
  if (terminal) bar.emplace(stderr, rows.size());
  const batch::TBatchOutcome outcome = batch::RunParallelBatch(rows, options.folder, options.format,
                                                               options.jobs, [&](std::size_t done) {
                                                                 if (bar) bar->Show(done);
                                                               });
  if (bar) bar->Finish();
  ReportFailures(outcome);
  std::printf("%zu files written to %s\n", outcome.FilesWritten, options.folder.c_str());
  if (outcome.RepeatedNames > 0) {
    std::printf("%zu file names repeated: the last row of each was written\n",
                outcome.RepeatedNames);
  }
  return outcome.Failures.empty() ? kExitSuccess : kExitSomeFailed;
}

}  // namespace cli
