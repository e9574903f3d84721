#pragma once

#include <stdexcept>
#include <string>

namespace quodex {

// A file-system failure inside the core. It never leaves the core: public operations
// turn it into a Failure that ends the running command with this text.
class FileError : public std::runtime_error {
  public:
    explicit FileError(const std::string& text, int code = 0)
        : std::runtime_error(text), code_(code) {}
    // The system's error number, or 0 for a failure of the program's own.
    int Code() const { return code_; }

  private:
    int code_;
};

// "<path>: <the system's text for err>".
std::string SystemErrorText(const std::string& path, int err);

[[noreturn]] void ThrowSystemError(const std::string& path, int err);

}  // namespace quodex
