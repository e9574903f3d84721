/*
 * Joins a path to the system's text for an error number; the thrown FileError keeps the number.
 */
#include "common/file_error.h"

#include <cstring>

namespace quodex {

std::string SystemErrorText(const std::string& path, int err) {
    return path + ": " + std::strerror(err);
}

void ThrowSystemError(const std::string& path, int err) {
    throw FileError(SystemErrorText(path, err), err);
}

}  // namespace quodex
