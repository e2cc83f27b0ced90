#pragma once
// The one refusal of every builder: which field is wrong and why, in English (the command line)
// and in Portuguese (the window).

#include <stdexcept>
#include <string>
#include <string_view>

namespace content {

class TContentError : public std::runtime_error {
 public:
  // what() is "FIELD: english".
  TContentError(std::string_view field, const std::string& english, std::string portuguese);

  const std::string& Field() const { return FField; }
  const std::string& Portuguese() const { return FPortuguese; }

 private:
  std::string FField;
  std::string FPortuguese;
};

}  // namespace content
