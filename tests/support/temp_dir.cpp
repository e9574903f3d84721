/*
 * Makes throwaway folders and whole-file fixtures for tests, throwing when setup fails but
 * ignoring errors in cleanup, and points QUODEX_HOME at such a folder for one scope.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quodex::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "quodex-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory()) {
            // Must come before the iterator's increment, which opens this folder; one left at mode
            // 000 could not be listed or emptied.
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    fs::remove_all(path_, ec);
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    // An empty file sets failbit on s, yet str() still returns an empty string.
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

ScopedProgramHome::ScopedProgramHome() {
    if (const char* p = getenv("QUODEX_HOME")) {
        // Copied because setenv below may invalidate p.
        previous_ = p;
        hadPrevious_ = true;
    }
    setenv("QUODEX_HOME", dir_.Path().c_str(), 1);
}

ScopedProgramHome::~ScopedProgramHome() {
    // The flag tells a variable set to empty from an unset one.
    if (hadPrevious_) {
        setenv("QUODEX_HOME", previous_.c_str(), 1);
    } else {
        unsetenv("QUODEX_HOME");
    }
}

}  // namespace quodex::testing
