/*
 * Runs the batch subcommand: the arguments become rows and settings, batch::RunParallelBatch
 * writes the pictures, and its outcome is told on stderr and stdout. The option handlers fill in
 * locals of RunBatchCommand, so whatever depends on several options is settled after
 * ParseArguments returns. Bad usage is thrown as TUsageError and ends the command before the batch
 * starts. Trouble during the run is gathered in the outcome instead, reported once the run is
 * over, and turned into the exit status at the end.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "batch/parallel_batch.h"
#include "cli/commands.h"
#include "cli/level_option.h"
#include "cli/list_options.h"
#include "cli/logo_options.h"
#include "cli/manifest_file.h"
#include "cli/option_parser.h"
#include "cli/picture_options.h"
#include "cli/printing.h"
#include "cli/progress_bar.h"
#include "cli/row_options.h"
#include "cli/symbol_options.h"
#include "cli/usage_error.h"
#include "text/control_characters.h"
#include "text/utf8.h"

namespace cli {
namespace {

// The bound of --jobs alone; the default taken from the number of cores does not pass through
// ParseJobs.
constexpr int kMaxJobs = 256;
// Must fit an int as well, because WholeNumber takes its bounds and gives its result as int.
constexpr unsigned kMaxShards = 1000000;
constexpr int kSmallestSymbolModules = 21;  // version 1
// Ends with the heading "List options:" because RunBatchCommand appends the shared option texts
// right after it and closes with kHelpEnd. A new option of this command alone belongs above that
// heading.
constexpr std::string_view kHelp =
    "Usage: selvarqr batch LIST -o DIR [--separator SEP] [--csv [--header yes|no|auto]\n"
    "                      [--name-column N|NAME] [--text-column N|NAME]] [--jobs N]\n"
    "                      [--level L|M|Q|H] [--boost-level] [--eci] [--skip-existing]\n"
    "                      [--shard K/N] [--format png|svg|pdf|jpeg]\n"
    "                      [--module-pixels N | --size PIXELS] [--module-mm X] [--quiet-zone N]\n"
    "                      [--dark #RRGGBB] [--light #RRGGBB] [--dpi N]\n"
    "                      [--verify] [--manifest FILE.csv] [--logo FILE [--logo-size SHARE]]\n"
    "                      [--name-template T] [--text-template T] [--serial START[:STEP]]\n"
    "                      [--caption T]\n"
    "       selvarqr batch --serial START..END[:STEP] --text-template T [--name-template T]\n"
    "                      -o DIR [options]\n"
    "Writes DIR/<name>.jpg for every row of the list file LIST, the same pictures the window's\n"
    "batch run writes, or DIR/<name>.png, .svg or .pdf with --format (JPEG is the default; with\n"
    "any size option or a logo its modules are whole pixels, as 'selvarqr image' draws them). LIST "
    "is\n"
    "read as the window imports it: a byte-order mark picks UTF-8 or\n"
    "UTF-16, otherwise Windows-1252 (lines in UTF-8 are recognised); each line is a file name,\n"
    "the separator and the text; lines without a separator or with a blank name or text give\n"
    "no row and are counted on stderr; a NUL character ends the reading and is reported. There\n"
    "is no limit on the number of rows. Rows that name the same file give the last one's "
    "picture.\n"
    "With --csv, LIST is a spreadsheet file instead (selvarqr batch etiquetas.csv -o out "
    "--csv).\n"
    "Without LIST, --serial START..END makes one row a number, named by --name-template\n"
    "(default {n}) with the text of --text-template.\n\n"
    "  -o DIR, --output DIR  the folder for the pictures (made, with its parents, if missing)\n"
    "  --jobs N              rows written at once (default: the number of cores)\n"
    "  --skip-existing       leave a row's file alone when it is already there whole (a regular\n"
    "                        file that ends as its format ends), and count it; a cut or empty\n"
    "                        one is written again: run the same command again to finish an\n"
    "                        interrupted run\n"
    "  --shard K/N           write only shard K of N (K from 0 to N-1): N runs of the same list,\n"
    "                        on any machines, write disjoint files that together are this run's\n"
    "  --verify              read every file written back from the disk with zbar and compare\n"
    "                        its bytes with the row's text; a row whose file does not read back\n"
    "                        is listed with the reason and counted apart, its file is kept, and\n"
    "                        the exit status is 1\n"
    "  --manifest FILE.csv   write one CSV line (RFC 4180, CR LF, no header) per file written or\n"
    "                        found: row,file,version,level,modules,module size,bytes,read back\n"
    "                        (yes, no or not checked),sha256; the manifests of the --shard runs\n"
    "                        of a list, put one after the other, are the whole list's. It is\n"
    "                        put in place when the run ends, whole; LIST, a picture of the\n"
    "                        run or anything but a regular file is refused before the run\n"
    "  --caption T           a caption under every code, made from T for each row as\n"
    "                        --text-template makes a text: a fixed text, {n}, or {Produto}, a\n"
    "                        spreadsheet column (with --csv); drawn in every format with\n"
    "                        fontconfig's fonts for every script, centred under the quiet zone,\n"
    "                        wrapped into at most two lines (shrunk, then cut with \"…\"), the\n"
    "                        picture made taller for it; the file names stay the list's. A\n"
    "                        character no installed font has is named in a warning with its row\n"
    "  List options:\n";

constexpr std::string_view kHelpEnd =
    "\nEach picture is written beside its place and renamed into it, so a killed run leaves every\n"
    "file whole or absent; its temporary files are removed by the next run into DIR. The files\n"
    "are flushed to the disk once, at the end of the run.\n"
    "A failing row does not stop the others; they are listed at the end. A row whose text fits\n"
    "no symbol writes no file and is listed. When rows share a file name, the last whose text\n"
    "fits is written, and a line says how many names repeated.\n"
    "Exit status: 0 all written, 1 some rows failed, a NUL cut the list short, it gave no row,\n"
    "the files could not be flushed to the disk, a file did not read back or the manifest could\n"
    "not be written,\n"
    "2 bad usage, unreadable LIST or unusable DIR.\n";

// What the command line settles: where the rows come from, how they are written and where the
// manifest goes. Manifest without a value means no manifest, while an empty name is refused.
struct TBatchOptions {
  TListArguments List;
  batch::TBatchSettings Settings;
  std::optional<std::string> Manifest;
};

int ParseJobs(const std::string& value) {
  const std::optional<int> jobs = WholeNumber(value, 1, kMaxJobs);
  if (!jobs) {
    throw TUsageError("--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs) +
                      ", not '" + value + "'");
  }
  return *jobs;
}

// N is read before K because it bounds K: "3/4" gives count 4 and then index 3, while "4/4" fails
// as 4 is above *count - 1. A missing slash or a bad N leaves count empty, which leaves index
// empty too, so the one test of index below covers these cases.
batch::TShard ParseShard(const std::string& value) {
  const std::size_t slash = value.find('/');
  const std::optional<int> count = slash == std::string::npos
                                       ? std::nullopt
                                       : WholeNumber(value.substr(slash + 1), 1, kMaxShards);
  const std::optional<int> index =
      count ? WholeNumber(value.substr(0, slash), 0, *count - 1) : std::nullopt;
  // WholeNumber accepts what std::stoi does, leading blanks and a sign included, so K is also held
  // to plain digits: "+1/4" is refused here though 1 is in range. With no slash, index is empty
  // and the second half is not evaluated.
  if (!index || value.substr(0, slash).find_first_not_of("0123456789") != std::string::npos) {
    throw TUsageError("--shard takes K/N, N from 1 to " + std::to_string(kMaxShards) +
                      " and K from 0 to N-1, not '" + value + "'");
  }
  return {static_cast<unsigned>(*index), static_cast<unsigned>(*count)};
}

// The operand (none: the rows of --serial) and the folder into options.
void TakeListAndFolder(const TParsedArguments& parsed, const std::optional<std::string>& folder,
                       TBatchOptions& options) {
  if (parsed.Operands.size() > 1) throw TUsageError("more than one LIST given");
  if (!folder || folder->empty()) throw TUsageError("no output folder given (-o DIR)");
  // Without an operand Path keeps its initial value, which is how a run on --serial alone reaches
  // CheckListArguments.
  if (!parsed.Operands.empty()) options.List.Path = parsed.Operands.front();
  options.Settings.Folder = *folder;
}

// The folder, made with its parents when missing, as mkdir -p does.
void PrepareOutputFolder(const std::string& folder) {
  std::error_code error;
  // The overloads with an error code do not throw. If exists itself fails it gives false, and the
  // trouble is left for create_directories to report.
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
    throw TUsageError("the output folder '" + folder + "' is not a folder");
  }
  // An existing folder is no error here, and the call resets error, so the test below sees this
  // call's result and nothing left over from the checks above.
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw TUsageError("cannot make the output folder '" + folder + "': " + error.message());
  }
  // An existing folder passes create_directories whatever its permissions. Writing a picture and
  // renaming it into place needs both write and search permission on the folder, so their lack is
  // reported once here instead of for every row.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    throw TUsageError("cannot write into the output folder '" + folder + "'");
  }
}

// These are warnings: the picture is written with a box for the character, and the exit status
// does not take them into account.
void ReportMissingCharacters(const batch::TBatchOutcome& outcome) {
  for (const batch::TMissingCharacters& row : outcome.MissingCharacters) {
    PrintError("batch", "warning: row " + std::to_string(row.Row) + " (" +
                            text::EncodeUtf8(row.FileName) + "): no installed font has " +
                            CharacterNames(row.Characters) + " of its caption, drawn as a box");
  }
}

// Tells two separate lists: rows that failed, and rows whose file was written but does not read
// back. An entry in either one makes the exit status kExitSomeFailed.
void ReportFailures(const batch::TBatchOutcome& outcome) {
  for (const batch::TBatchFailure& failure : outcome.Failures) {
    PrintError("batch", "row " + std::to_string(failure.Row) + " (" +
                            text::EncodeUtf8(failure.FileName) + "): " + failure.Reason);
  }
  for (const batch::TBatchFailure& failure : outcome.NotReadBack) {
    PrintError("batch", "row " + std::to_string(failure.Row) + " (" +
                            text::EncodeUtf8(failure.FileName) +
                            "): does not read back: " + failure.Reason + "; the file is kept");
  }
}

}  // namespace

// The order of the steps matters: build the option table, parse, settle the format, read the rows,
// check the manifest's path, prepare the folder, open the manifest, raise the level, run, report.
// Each step up to the opening of the manifest may still refuse the command with kExitBadUsage.
int RunBatchCommand(const TArguments& args) {
  TBatchOptions options;
  std::optional<std::string> folder;
  TPictureArguments picture;
  std::vector<TOption> table = PictureOptionTable(picture);
  // These handlers hold references to folder and options, so both must stay alive and in place
  // until ParseArguments is done with the table.
  const TOption own[] = {
      {"--output", "-o", true, [&](const std::string& value) { folder = value; }},
      {"--jobs", "", true,
       [&](const std::string& value) { options.Settings.Jobs = ParseJobs(value); }},
      {"--skip-existing", "", false,
       [&](const std::string&) { options.Settings.SkipExisting = true; }},
      {"--shard", "", true,
       [&](const std::string& value) { options.Settings.Shard = ParseShard(value); }},
      {"--verify", "", false, [&](const std::string&) { options.Settings.Verify = true; }},
      ValueOption("--manifest", "", options.Manifest),
      {"--caption", "", true,
       [&](const std::string& value) {
         options.List.Making.CaptionTemplates.push_back(Template("--caption", value));
       }},
  };
  table.insert(table.end(), std::begin(own), std::end(own));
  const std::vector<TOption> symbolTable = SymbolOptionTable(options.Settings.Format.Symbol);
  table.insert(table.end(), symbolTable.begin(), symbolTable.end());
  const std::vector<TOption> listTable = ListOptionTable(options.List);
  table.insert(table.end(), listTable.begin(), listTable.end());
  TLogoArguments logoArguments;
  AddLogoOptions(table, logoArguments);
  // hardware_concurrency may give 0 when the number is unknown, hence at least 1. Set before
  // ParseArguments, so that --jobs overwrites it; set later, it would undo the user's choice.
  options.Settings.Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  batch::TBatchRows rows;
  TListRowsRead reading;
  // Declared outside the try block because OnRecord refers to it during the run and Close is
  // called after it.
  std::optional<TManifestFile> manifest;
  try {
    const TParsedArguments parsed = ParseArguments(args, table);
    // Tested before the checks below, so that --help works without a list or an output folder.
    if (parsed.Help) {
      std::fputs(std::string(kHelp)
                     .append(kListOptionsHelp)
                     .append(kContentOptionsHelp)
                     .append(kRowMakingOptionsHelp)
                     .append(PictureOptionsHelp())
                     .append(SymbolOptionsHelp())
                     .append(LogoOptionsHelp())
                     .append(kHelpEnd)
                     .c_str(),
                 stdout);
      return kExitSuccess;
    }
    TakeListAndFolder(parsed, folder, options);
    CheckListArguments(options.List, false);
    const picture::TPictureFormat format = picture.Format.value_or(picture::TPictureFormat::kJpeg);
    // Taken before the choice of drawing below, since a logo alone is enough to need picture
    // options.
    if (std::optional<logo::TLogoChoice> logo =
            TakeLogo(logoArguments, options.Settings.Format.Symbol)) {
      options.Settings.Format.Logo = *std::move(logo);
    }
    // Format.Picture stays unset for a plain JPEG, which selects the pictures the window's batch
    // run writes. Any other format, a size, a colour or a logo sets it: "--format jpeg" alone
    // leaves it unset, "--format jpeg --dpi" style choices are judged by AnySize and AnyColour.
    if (format != picture::TPictureFormat::kJpeg || picture.AnySize() || picture.AnyColour() ||
        options.Settings.Format.Logo.Image) {
      options.Settings.Format.Picture = PictureOptionsFor(format, picture);
      // With --size a module's pixels depend on each row's symbol; otherwise on nothing.
      if (options.Settings.Format.Picture->SidePixels == 0) {
        // The narrowest picture a row can give, the quiet zone counted on both sides: with a quiet
        // zone of 4 it is 21 + 2 * 4 = 29 modules.
        const int smallest =
            kSmallestSymbolModules + 2 * options.Settings.Format.Picture->QuietZone;
        WarnSmallPrintedModules("batch", smallest, *options.Settings.Format.Picture);
      }
    }
    if (options.Manifest && options.Manifest->empty()) {
      throw TUsageError("--manifest takes the name of the file to write");
    }
    // Read before the manifest's path is checked, because that check compares the path with the
    // pictures the rows will name.
    reading = ReadListRows("batch", options.List, rows);
    // Needs the format settled above for the suffix, and comes before TManifestFile is made, so a
    // path that names the list or a picture is refused before the manifest is begun.
    if (options.Manifest) {
      CheckManifestPath(*options.Manifest, options.List.Path, options.Settings.Folder, rows,
                        options.Settings.Format.Suffix());
    }
    // Comes before the manifest is opened, which may lie in this very folder.
    PrepareOutputFolder(options.Settings.Folder);
    if (options.Manifest) {
      manifest.emplace(*options.Manifest);
      options.Settings.OnRecord = [&](const batch::TRowRecord& record) { manifest->Add(record); };
    }
  } catch (const TUsageError& error) {
    PrintError("batch", error.what());
    return kExitBadUsage;
  }

  // The texts' own minimum is known only once the rows are read, so the level is raised here,
  // before the run uses it. It is never lowered: with Q chosen and a minimum of M, Q stays and
  // nothing is printed.
  const qr::TQRCodeLevel level =
      AtLeast(options.Settings.Format.Symbol.Level, reading.MinimumLevel);
  if (level != options.Settings.Format.Symbol.Level) {
    options.Settings.Format.Symbol.Level = level;
    PrintError("batch", std::string("the texts made by --content ask for error correction level ") +
                            LevelLetter(level) + " or higher: level " + LevelLetter(level) +
                            " is used");
  }

  // A list that was read but gave no row is a failed run, not bad usage, so scripts can tell it
  // from an unreadable list by the status 1.
  if (rows.Size() == 0) {
    PrintError("batch", "'" + options.List.Path + "' gave no row: " + NoRowReason(options.List));
    return kExitSomeFailed;
  }

  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  std::optional<TProgressBar> bar;
  // The callback draws only when stderr is a terminal, which keeps redirected output to plain
  // message lines. The bar is made at the first call because the total arrives with it, so a run
  // with no call leaves bar empty.
  const batch::TBatchOutcome outcome =
      batch::RunParallelBatch(rows, options.Settings, [&](std::size_t done, std::size_t total) {
        if (!terminal) return;
        if (!bar) bar.emplace(stderr, total);
        bar->Show(done);
      });
  // The bar shares stderr with the messages below, so it is finished before they are printed.
  if (bar) bar->Finish();
  ReportMissingCharacters(outcome);
  ReportFailures(outcome);
  std::string summary =
      Plural(outcome.FilesWritten, "file", "files") + " written to " + options.Settings.Folder;
  // With --verify, 12 files written of which one does not read back end as "..., 11 read back, 1
  // not"; the last part is left out when there is none.
  if (options.Settings.Verify) {
    summary += ", " + std::to_string(outcome.FilesReadBack) + " read back";
    if (!outcome.NotReadBack.empty()) {
      summary += ", " + std::to_string(outcome.NotReadBack.size()) + " not";
    }
  }
  if (options.Settings.SkipExisting) {
    summary += ", " + std::to_string(outcome.FilesSkipped) + " already there";
  }
  // The folder's name comes from the command line and may hold a line break or a terminal
  // sequence; escaping keeps the summary on one line.
  std::printf("%s\n", text::EscapeControlCharacters(summary).c_str());
  if (outcome.RepeatedNames > 0) {
    std::printf("%s repeated: the last row of each was written\n",
                Plural(outcome.RepeatedNames, "file name", "file names").c_str());
  }
  // A failed flush does not mean lost files, so it is told apart from the failed rows, yet it
  // still makes the exit status 1.
  if (!outcome.SyncFailure.empty()) {
    PrintError("batch", "the files written may not be on the disk: " + outcome.SyncFailure);
  }
  // Close is called on its own line, not inside the condition below, where an earlier false term
  // would skip it and leave the manifest of a partly failed run unfinished. No manifest counts as
  // whole.
  const bool manifestWhole = !manifest || manifest->Close();
  // Skipped files, repeated names and missing characters are left out on purpose: they do not make
  // a run incomplete. NulLine is 0 when no NUL character cut the list short.
  const bool complete = outcome.Failures.empty() && outcome.NotReadBack.empty() &&
                        reading.NulLine == 0 && outcome.SyncFailure.empty() && manifestWhole;
  return complete ? kExitSuccess : kExitSomeFailed;
}

}  // namespace cli
