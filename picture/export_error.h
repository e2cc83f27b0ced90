#pragma once
// The one error an export raises; its text is what the user is shown.

#include <stdexcept>

namespace picture {

class TExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace picture
