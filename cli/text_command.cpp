/*
 * Runs the text command: it builds the exact text of one content kind from its field options and
 * writes it to standard output. The kind is looked up first, because its fields make up the option
 * table that the remaining arguments are parsed with. The setters collect the values in a map,
 * which the kind's Build then checks and turns into text. Usage errors and refused values all end
 * in one handler that prints the message and gives the bad usage status.
 */
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/option_parser.h"
#include "cli/printing.h"
#include "cli/usage_error.h"
#include "content/content_error.h"
#include "content/content_kinds.h"

namespace cli {
namespace {

constexpr std::string_view kHelpStart =
    "Usage: selvarqr text KIND [--FIELD VALUE]...\n"
    "Prints the text of a Wi-Fi network, a contact card, an e-mail, a phone number, a text\n"
    "message, a place, a SEPA credit transfer or a product's GS1 Digital Link address, in the\n"
    "exact form phones, banking apps and tills read,\n"
    "to standard output, without a line break after it, so that it can go through a pipe:\n"
    "  selvarqr text wifi --ssid Casa --password 'se;gredo' | selvarqr image --file - -o wifi.png\n"
    "Every value is checked first: a wrong one prints nothing and names its field.\n"
    "'selvarqr text KIND --help' lists the fields of KIND.\n\n"
    "Kinds:\n";

constexpr std::string_view kHelpEnd =
    "\nExit status: 0 printed, 2 bad usage or a value that is refused.\n";

// What each kind's fields take, beyond its caption, for the help.
constexpr std::string_view kKindNotes[][2] = {
    {"wifi",
     "WIFI:T:WPA;S:ssid;P:password;; with \\ ; , : \" escaped and an all-hex value in quotes.\n"
     "--security wpa (default), wep or none; --hidden marks a network that is not announced."},
    {"contact", "a vCard 3.0, CR LF line ends, folded at 75 octets; a name or an organisation."},
    {"email", "mailto:TO?subject=...&body=..., the subject and body percent-encoded."},
    {"phone", "tel:NUMBER (digits, + first, spaces and ( ) - .; spaces are dropped)."},
    {"sms", "SMSTO:NUMBER:MESSAGE."},
    {"geo", "geo:LATITUDE,LONGITUDE in decimal degrees (-90..90, -180..180)."},
    {"sepa",
     "EPC069-12 version 002 (UTF-8): IBAN checked (mod 97, length of its country), BIC when\n"
     "given, --amount in euros 0.01 to 999999999.99 with at most 2 decimals, --reference or\n"
     "--remittance, 331 bytes at most. Banking apps expect level M or higher: draw it with\n"
     "--level M."},
    {"gs1",
     "https://id.gs1.org/01/GTIN-14[/22/CPV][/10/LOT][/21/SERIAL][?17=YYMMDD], as the GS1 Digital\n"
     "Link standard (URI syntax) writes it: the GTIN padded to 14 digits, its length and check\n"
     "digit checked; lot, serial and cpv at most 20 characters of GS1 set 82, percent-encoded\n"
     "where an address needs it; the expiry a real date; --domain for a resolver of your own."},
};

std::string KindsHelp() {
  std::string help;
  for (const content::TContentKind& kind : content::ContentKinds()) {
    // Pads the name to 10 characters after the indent of 2, so the options start at column 12:
    // "wifi" gets 6 spaces. A name longer than 10 would make the unsigned subtraction wrap round,
    // so kind names must stay within that.
    std::string line = "  " + std::string(kind.Name) + std::string(10 - kind.Name.size(), ' ');
    for (const content::TContentField& field : kind.Fields) {
      std::string option = "--" + std::string(field.Name);
      if (field.Kind != content::TFieldKind::kFlag) option += " V";
      // The line already ends in a space, so a line of 80 with an option of 8 just fits at 88, and
      // one of 81 wraps. The space left at the end is dropped before the break, and the next line
      // is indented to the same column 12.
      if (line.size() + option.size() > 88) {
        line.pop_back();
        help += line + "\n";
        line = std::string(12, ' ');
      }
      line += option + " ";
    }
    // The space after the last option becomes the line break.
    line.back() = '\n';
    help += line;
  }
  return help;
}

std::string KindHelp(const content::TContentKind& kind) {
  std::string help = "Usage: selvarqr text " + std::string(kind.Name) + " [--FIELD VALUE]...\n";
  // A kind without an entry in the notes gets its usage line and its fields only.
  for (const auto& note : kKindNotes) {
    if (note[0] == kind.Name) help += std::string(note[1]) + "\n";
  }
  help += "\n";
  for (const content::TContentField& field : kind.Fields) {
    std::string option = "--" + std::string(field.Name);
    if (field.Kind != content::TFieldKind::kFlag) option += " VALUE";
    // Descriptions start 24 characters after the indent: "--ssid VALUE" has 12, so 12 spaces
    // follow. An option of 24 or more gets one space, which also keeps the subtraction from
    // wrapping.
    help += "  " + option + std::string(option.size() < 24 ? 24 - option.size() : 1, ' ') +
            std::string(field.Description) + (field.Required ? " (required)" : "") + "\n";
  }
  return help.append(kHelpEnd);
}

// Gives a reference and not a copy, since the setters made by FieldOption keep references to the
// kind's fields until parsing is done.
const content::TContentKind& KindNamed(const std::string& name) {
  const content::TContentKind* kind = content::FindContentKind(name);
  if (kind != nullptr) return *kind;
  throw TUsageError("unknown kind '" + name + "' (" + content::ContentKindNames() + ")");
}

// The field's option: a flag takes no value and is "yes" when given.
TOption FieldOption(const content::TContentField& field, std::vector<std::string>& names,
                    content::TFieldValues& values) {
  const std::string& name = names.emplace_back("--" + std::string(field.Name));
  const bool flag = field.Kind == content::TFieldKind::kFlag;
  return {name, "", !flag, [&values, &field, flag](const std::string& value) {
            // The key is the field's name without the dashes. Setting a field again replaces its
            // value, and a field that was not given has no entry in the map.
            values[std::string(field.Name)] = flag ? "yes" : value;
          }};
}

// The refusal with the field written as its option.
std::string Refusal(const content::TContentKind& kind, const content::TContentError& error) {
  // An error may name something that is no field of the kind, and its message then stays as it is.
  // For a field, the dashes go directly before the message, so this relies on the message starting
  // with the field's name.
  const bool isOption = content::FindField(kind, error.Field()) != nullptr;
  return (isOption ? "--" : "") + std::string(error.what());
}

}  // namespace

int RunTextCommand(const TArguments& args) {
  try {
    // Tested before the kind is looked up, so that --help is not taken for a kind. Help that was
    // asked for goes to stdout with success; no arguments at all gives the same text on stderr as
    // bad usage.
    if (args.empty() || args.front() == "--help" || args.front() == "-h") {
      std::fputs(std::string(kHelpStart).append(KindsHelp()).append(kHelpEnd).c_str(),
                 args.empty() ? stderr : stdout);
      return args.empty() ? kExitBadUsage : kExitSuccess;
    }
    const content::TContentKind& kind = KindNamed(args.front());
    content::TFieldValues values;
    std::vector<std::string> names;
    // There is one name per field, so with this room emplace_back never reallocates. A
    // reallocation would move the strings and leave the earlier options pointing at freed memory.
    names.reserve(kind.Fields.size());  // the options point into it
    std::vector<TOption> table;
    for (const content::TContentField& field : kind.Fields) {
      table.push_back(FieldOption(field, names, values));
    }
    const TParsedArguments parsed = ParseArguments(TArguments(args.begin() + 1, args.end()), table);
    // Help is answered before operands are looked at and before Build, so it works without the
    // required fields.
    if (parsed.Help) {
      std::fputs(KindHelp(kind).c_str(), stdout);
      return kExitSuccess;
    }
    if (!parsed.Operands.empty())
      throw TUsageError("unexpected operand '" + parsed.Operands.front() + "'");
    try {
      const content::TBuiltContent built = kind.Build(values);
      // Written by length and with no line break added, so a pipe receives exactly the bytes that
      // were built.
      std::fwrite(built.Text.data(), 1, built.Text.size(), stdout);
      // Only a note: it goes to stderr, apart from the text already written, and the exit status
      // stays success.
      if (built.MinimumLevel != content::TMinimumLevel::kL) {
        PrintError("text",
                   "readers of this text expect error correction level M or higher: draw it "
                   "with --level M");
      }
    } catch (const content::TContentError& error) {
      // Thrown from inside the outer try, so a refused value gets the same hint and status as an
      // option written wrong.
      throw TUsageError(Refusal(kind, error));
    }
  } catch (const TUsageError& error) {
    PrintError("text", std::string(error.what()) + " (see 'selvarqr text --help')");
    return kExitBadUsage;
  }
  return kExitSuccess;
}

}  // namespace cli
