/*
 * Reads a command line in two passes: the first sorts arguments into operands and pairs of option
 * and value, the second calls each option's Apply. Between them come the checks, so no Apply has
 * run when an unknown option, a missing value or a repeated option is refused. WholeNumber and
 * IsDecimal are the number rules that the Apply functions share.
 */
#include "cli/option_parser.h"

#include <charconv>
#include <system_error>
#include <utility>

#include "cli/usage_error.h"

namespace cli {
namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kHelp = "--help";
constexpr std::string_view kShortHelp = "-h";

bool LooksLikeOption(const std::string& arg) {
  // A lone "-" and an empty argument are operands.
  return arg.size() > 1 && arg.front() == '-';
}

// The pointer returned is into the caller's table and identifies the option: the long and the
// short name give the same one, which the check for repeats relies on.
const TOption* Find(std::span<const TOption> options, const std::string& arg) {
  for (const TOption& option : options) {
    if (arg == option.Name || (!option.ShortName.empty() && arg == option.ShortName)) {
      return &option;
    }
  }
  return nullptr;
}

}  // namespace

TParsedArguments ParseArguments(const TArguments& args, std::span<const TOption> options) {
  // Read everything first and apply afterwards, so that "--help" wins over an error before it.
  std::vector<std::pair<const TOption*, std::string>> given;
  std::optional<std::string> firstError;
  TParsedArguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == kEndOfOptions) {
      parsed.Operands.insert(parsed.Operands.end(), args.begin() + i + 1, args.end());
      break;
    }
    // Returns at once, dropping the operands read so far and any error in firstError.
    if (arg == kHelp || arg == kShortHelp) return {true, {}};
    if (!LooksLikeOption(arg)) {
      parsed.Operands.push_back(arg);
      continue;
    }
    const TOption* option = Find(options, arg);
    if (option == nullptr) {
      // Only the first error is kept, and reading goes on, since a later --help still has to win.
      if (!firstError) {
        firstError = "unknown option '" + arg +
                     "' (put '--' before an operand that starts "
                     "with '-')";
      }
      continue;
    }
    if (!option->TakesValue) {
      given.emplace_back(option, std::string());
    } else if (i + 1 < args.size()) {
      // Moving i past the value keeps it from being read as an argument, so a "--help" or "--" in
      // this place is just the value.
      given.emplace_back(option, args[++i]);
    } else if (!firstError) {
      firstError = "option " + arg + " needs a value";
    }
  }
  if (firstError) throw TUsageError(*firstError);
  // An option given twice is an error, whatever it is: which of the two was meant is unclear.
  for (std::size_t i = 0; i < given.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (given[j].first == given[i].first && !given[i].first->Repeatable) {
        const TOption& option = *given[i].first;
        throw TUsageError(std::string(option.ShortName.empty() ? option.Name : option.ShortName) +
                          " given twice");
      }
    }
  }
  for (const auto& [option, value] : given) option->Apply(value);
  return parsed;
}

TOption ValueOption(std::string_view name, std::string_view shortName,
                    std::optional<std::string>& value) {
  return {name, shortName, true, [&value](const std::string& given) { value = given; }};
}

std::optional<int> WholeNumber(const std::string& text, int min, int max) {
  // from_chars would take a minus sign, so IsDecimal goes first. Leading zeros pass ("007" is 7),
  // and a number too large for int comes back as an error, hence as nothing.
  if (!IsDecimal(text, false)) return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < min || number > max) {
    return std::nullopt;
  }
  return number;
}

bool IsDecimal(std::string_view text, bool withPoint) {
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && withPoint && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is needed: "." and empty text fail, while ".5" and "5." pass when withPoint
  // is set.
  return digit;
}

}  // namespace cli
