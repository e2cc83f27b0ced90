#include "files/file_error.h"

#include <system_error>

namespace files {

TFileError::TFileError(int errorNumber, std::filesystem::path path)
    : std::runtime_error(std::generic_category().message(errorNumber)),
      FErrorNumber(errorNumber),
      FPath(std::move(path)) {}

}  // namespace files
