#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace quodex::testing {

// What one run of quodex-cli left: its exit status and everything it printed.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs quodex-cli with args over the program folder home. Standard output and error go through
// files in scratch, so standard error is never a terminal and no progress may appear on it.
// prefix goes in front of the command: more variables ("A=b ") or a wrapper ("ulimit -f 8; ").
inline CliRun RunCli(const std::string& home, const std::vector<std::string>& args,
                     const TempDir& scratch, const std::string& prefix = {}) {
    std::string command = prefix + "QUODEX_HOME=" + ShellQuote(home) + " " + QUODEX_CLI_PATH;
    for (const auto& a : args)
        command += " " + ShellQuote(a);
    command += " >" + ShellQuote(scratch / "out") + " 2>" + ShellQuote(scratch / "err");
    const int raw = std::system(command.c_str());
    return {WEXITSTATUS(raw), ReadFile(scratch / "out"), ReadFile(scratch / "err")};
}

// The prefix that runs quodex-cli with a fault of the preloaded fault library
// ("read:NAME:OFFSET:ERRNO" or "write:NAME:OFFSET:ERRNO", see fault_shim.c).
inline std::string WithFault(const std::string& fault) {
    return "LD_PRELOAD=" + ShellQuote(QUODEX_FAULT_SHIM) + " QUODEX_FAULT=" + ShellQuote(fault) +
           " ";
}

}  // namespace quodex::testing
