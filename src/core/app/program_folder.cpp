/*
 * Settles where the program keeps its data by trying the environment, then the executable's
 * folder, then the user's data folder. Nothing is cached, so each call reads the environment again
 * and may create folders. TempFolder builds on ProgramFolder and follows whichever choice it
 * makes.
 */
#include "app/program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quodex {
namespace fs = std::filesystem;

namespace {

std::string WithSeparator(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

void EnsureFolder(const std::string& path) {
    std::error_code ec;
    // An existing folder is no error. A failure is dropped, so it first shows when a file in the
    // folder is used.
    fs::create_directories(path, ec);
}

}  // namespace

std::string ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current folder stands in for the executable's.
    if (ec)
        return WithSeparator(fs::current_path(ec).string());
    return WithSeparator(exe.parent_path().string());
}

std::string ProgramFolder() {
    if (const char* home = std::getenv("QUODEX_HOME"); home && *home) {
        std::string folder = WithSeparator(home);
        EnsureFolder(folder);
        return folder;
    }
    std::string exeFolder = ExecutableFolder();
    // Only write permission on the folder itself is tested.
    if (access(exeFolder.c_str(), W_OK) == 0)
        return exeFolder;

    std::string data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        data = WithSeparator(xdg) + "quodex/";
    } else if (const char* userHome = std::getenv("HOME"); userHome && *userHome) {
        data = WithSeparator(userHome) + ".local/share/quodex/";
    } else {
        data = "/tmp/quodex/";
    }
    EnsureFolder(data);
    return data;
}

std::string TempFolder() {
    std::string folder = ProgramFolder() + "temp/";
    EnsureFolder(folder);
    return folder;
}

}  // namespace quodex
