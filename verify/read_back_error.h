#pragma once
// Why a written file could not be read back; its text is shown to the user after the file's name.

#include <stdexcept>

namespace verify {

class TReadBackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace verify
