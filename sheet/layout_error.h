#pragma once
// A layout that cannot be used: a custom one written wrong, a template file that cannot be read.

#include <stdexcept>

namespace sheet {

class TLayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sheet
