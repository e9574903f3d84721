#pragma once

#include <sys/resource.h>

#include <csignal>

namespace quodex::testing {

// Makes the file system refuse, for this process, every write that would grow a file beyond
// maxBytes, as a full disk would. Unlike file permissions this also holds for root.
class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(rlim_t maxBytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // fail the write, not the process
        rlimit limit = previous_;
        limit.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace quodex::testing
