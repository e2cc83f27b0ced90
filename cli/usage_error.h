#pragma once

#include <stdexcept>

namespace cli {

// Bad usage or unreadable input: one line on stderr and exit status 2.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cli
