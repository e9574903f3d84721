#pragma once

#include <stdexcept>
#include <string>

namespace quodex {

// A file-system failure inside the core. It never leaves the core: public operations
// turn it into a Failure that ends the running command with this text.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "<path>: <the system's text for err>".
std::string SystemErrorText(const std::string& path, int err);

[[noreturn]] void ThrowSystemError(const std::string& path, int err);

}  // namespace quodex
