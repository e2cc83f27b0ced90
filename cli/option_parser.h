#pragma once
// How every command reads its arguments, the same way for all: options are looked up in the
// command's table; an option that takes a value takes the next argument as it is, even one that
// starts with "-"; after "--" every argument is an operand; "--help" or "-h" where an option may
// stand asks for the command's help, whatever else is wrong.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace cli {

struct TOption {
  std::string_view Name;       // "--jobs"
  std::string_view ShortName;  // "-o", or empty
  bool TakesValue;
  // Called in argument order with the value (empty for an option without one); throws
  // TUsageError for a value it refuses.
  std::function<void(const std::string& value)> Apply;
  bool Repeatable = false;  // may be given more than once (each value applied in turn)
};

struct TParsedArguments {
  bool Help = false;                  // the arguments ask for help; nothing was applied
  std::vector<std::string> Operands;  // in order
};

// Reads args against options. Throws TUsageError for an unknown option, for an option without
// its value, for any option given twice unless Repeatable ("--size given twice", "-o given twice")
// and for whatever an Apply refuses, unless help was asked for.
TParsedArguments ParseArguments(const TArguments& args, std::span<const TOption> options);

// An option with a value, stored into value (which must outlive it); the parser refuses it
// given twice, as every option.
TOption ValueOption(std::string_view name, std::string_view shortName,
                    std::optional<std::string>& value);

// The one rule of every number an option takes: digits only (no sign, no blanks), and for a
// number with a fraction one "." among them. True when text follows it.
bool IsDecimal(std::string_view text, bool withPoint);

// text as a whole number from min to max (digits only), or nothing.
std::optional<int> WholeNumber(const std::string& text, int min, int max);

}  // namespace cli
