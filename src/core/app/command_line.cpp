/*
 * Turns the argument list into one line and reads the start request back out of it.
 * ParseCommandLine looks for the document from the end of the line and for the switch across the
 * whole line, independently of each other.
 */
#include "app/command_line.h"

#include <algorithm>

namespace quodex {

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const auto& argument : arguments) {
        if (!line.empty())
            line += ' ';
        if (argument.find(' ') != std::string::npos)
            line += '"' + argument + '"';
        else
            line += argument;
    }
    return line;
}

namespace {

// The program path on its own, quoted or not: the text after it must be blank.
bool OnlyProgramPath(const std::string& line) {
    // Finds the end of the program path: just past the closing quote, or at the first space if
    // unquoted. With the closing quote missing, the path runs to the end of the line.
    std::size_t end = 0;
    if (!line.empty() && line[0] == '"') {
        end = line.find('"', 1);
        end = end == std::string::npos ? line.size() : end + 1;
    } else {
        end = line.find(' ');
        if (end == std::string::npos)
            end = line.size();
    }
    return line.find_first_not_of(' ', end) == std::string::npos;
}

}  // namespace

StartRequest ParseCommandLine(const std::string& commandLine) {
    StartRequest request;
    if (!OnlyProgramPath(commandLine)) {
        bool quoted = false;
        std::size_t begin = commandLine.size();
        // Walks back to the last space outside quotes. In qx "/a b/c.txt" the space after /a is
        // passed over, and removing the quotes leaves /a b/c.txt.
        while (begin > 0) {
            char c = commandLine[begin - 1];
            if (c == '"')
                quoted = !quoted;
            else if (c == ' ' && !quoted)
                break;
            --begin;
        }
        std::string argument = commandLine.substr(begin);
        argument.erase(std::remove(argument.begin(), argument.end(), '"'), argument.end());
        request.document = argument;
    }
    struct Probe {
        const char* text;
        StartSwitch value;
    };
    // Each match overwrites the one before, so the order of this table sets the precedence.
    for (const Probe& probe :
         {Probe{" /p ", StartSwitch::Print}, Probe{" /a ", StartSwitch::Associate},
          Probe{" /e ", StartSwitch::Edit}})
        if (commandLine.find(probe.text) != std::string::npos)
            request.switchUsed = probe.value;
    // " /d" stands alone: unlike a drive letter, an absolute path here starts with "/", and
    // "/data/x.txt" must not switch the debug log on.
    for (std::size_t at = commandLine.find(" /d"); at != std::string::npos;
         at = commandLine.find(" /d", at + 1)) {
        // The position just past the three characters of " /d".
        const std::size_t after = at + 3;
        if (after == commandLine.size() || commandLine[after] == ' ') {
            request.switchUsed = StartSwitch::Debug;
            break;
        }
    }
    return request;
}

}  // namespace quodex
