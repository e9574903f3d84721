/*
 * Sets, for the whole process, how writes past the file-size limit end.
 */
#include "app/file_size_limit.h"

#include <csignal>

namespace quodex {

void LetFileSizeLimitFailWrites() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quodex
