#include "cli/option_parser.h"

#include <exception>
#include <utility>

#include "cli/usage_error.h"

namespace cli {
namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kHelp = "--help";
constexpr std::string_view kShortHelp = "-h";

bool LooksLikeOption(const std::string& arg) {
  return arg.size() > 1 && arg.front() == '-';
}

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
    if (arg == kHelp || arg == kShortHelp) return {true, {}};
    if (!LooksLikeOption(arg)) {
      parsed.Operands.push_back(arg);
      continue;
    }
    const TOption* option = Find(options, arg);
    if (option == nullptr) {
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
      given.emplace_back(option, args[++i]);
    } else if (!firstError) {
      firstError = "option " + arg + " needs a value";
    }
  }
  if (firstError) throw TUsageError(*firstError);
  for (const auto& [option, value] : given) option->Apply(value);
  return parsed;
}

TOption OnceOption(std::string_view name, std::string_view shortName, std::string_view shown,
                   std::optional<std::string>& value) {
  return {name, shortName, true, [shown, &value](const std::string& given) {
            if (value) throw TUsageError(std::string(shown) + " given twice");
            value = given;
          }};
}

std::optional<int> WholeNumber(const std::string& text, int min, int max) {
  std::size_t used = 0;
  int number = 0;
  try {
    number = std::stoi(text, &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (used != text.size() || number < min || number > max) return std::nullopt;
  return number;
}

}  // namespace cli
