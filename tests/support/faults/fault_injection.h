#pragma once

#include <dlfcn.h>

#include <string>

namespace quodex::testing {

// The preloaded fault library (tests/support/faults/fault_shim.c), when this process runs
// with it. Its faults make reads or writes of one named file fail from a byte offset on.
class ScopedFault {
  public:
    // fault: "read:NAME:OFFSET:ERRNO" or "write:NAME:OFFSET:ERRNO".
    explicit ScopedFault(const std::string& fault) { Set(fault.c_str()); }
    ~ScopedFault() { Set(""); }
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

    static bool Available() { return Setter() != nullptr; }

  private:
    using SetFn = void (*)(const char*);
    static SetFn Setter() {
        return reinterpret_cast<SetFn>(::dlsym(RTLD_DEFAULT, "quodex_fault_set"));
    }
    static void Set(const char* fault) {
        if (SetFn set = Setter())
            set(fault);
    }
};

}  // namespace quodex::testing
