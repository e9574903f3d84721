#pragma once

#include <string>
#include <vector>

namespace quodex {

// What the program was asked to do at start-up: a document argument and one switch.
enum class StartSwitch { None, Print, Associate, Edit, Debug };

struct StartRequest {
    std::string document;  // empty: no document argument
    StartSwitch switchUsed = StartSwitch::None;
};

// The command line as one string, program path first, each argument that holds a space
// quoted: the form the switch rules are written for.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// The document argument is the last argument (cut at the last space outside double quotes,
// quotes removed). The switch is searched case-sensitively for " /p ", " /a ", " /e " and
// " /d" in that order, the last one found winning, so " /e " beats " /p ". " /d" counts only
// when a space or the end follows it, so that paths such as "/data/x.txt" are not a switch.
StartRequest ParseCommandLine(const std::string& commandLine);

}  // namespace quodex
