#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"

namespace quodex::cli {

namespace {

// The folder of this program, with its trailing separator.
std::string OwnFolder() {
    std::vector<char> path(4096);
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0)
        return std::string();
    const std::string self(path.data(), static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/') + 1);
}

}  // namespace

int RunScript(int argc, char** argv) {
    // Scripts drive the window's objects, so they run in a program of their own that links the
    // window; this one stays free of it. Started directly, never through a shell.
    const std::string program = OwnFolder() + "quodex-script";
    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>(program.c_str()));
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::execv(program.c_str(), arguments.data());
    std::fprintf(stderr, "quodex-cli: cannot start %s: %s\n", program.c_str(),
                 std::strerror(errno));
    return 1;
}

}  // namespace quodex::cli
