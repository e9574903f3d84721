#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quodex {

// The words of a parameter text as a program receives them: split at blanks, a pair of double
// quotes keeping blanks (and ";" or anything else) inside one word. No shell ever sees them.
std::vector<std::string> SplitCommandArguments(std::string_view text);

// Every occurrence of token, in any case, replaced by value.
std::string ReplaceTokenIgnoreCase(std::string_view text, std::string_view token,
                                   std::string_view value);

// How Run File runs a document.
struct RunFileCommand {
    enum class Kind {
        // The document handed to the desktop's application for it.
        OpenWithDesktop,
        // The program started on its own, in its folder; nothing waits for it.
        StartProgram,
        // A console program whose output is shown as it arrives.
        CaptureOutput,
    };
    Kind kind = Kind::OpenWithDesktop;
    std::string program;
    std::vector<std::string> arguments;
    std::string workingFolder;
};

// From the document's file name and its highlighter's EXEFILE, EXEFILEPAR and EXEFILEDOS: the
// parameters are split first and "%1" is replaced in each word after, so a file name with
// blanks or ";" stays one argument.
RunFileCommand BuildRunFileCommand(const std::string& fileName, const std::string& program,
                                   const std::string& parameters, bool console);

// How Context Help shows help for a word.
struct ContextHelpTarget {
    enum class Kind {
        // The program's own help.
        OwnHelp,
        // A help file handed to the desktop's viewer.
        OpenHelpFile,
        // A help program started with its parameters.
        StartProgram,
    };
    Kind kind = Kind::OwnHelp;
    std::string file;
    std::vector<std::string> arguments;
};

// A compiled (".chm") or classic (".hlp") help file, opened by a help viewer rather than run
// with parameters; the extension in any case.
bool IsHelpViewerFile(const std::string& path);

// From the highlighter's HELPFILE and HELPFILEPAR ("%currentword%", any case, stands for the
// word).
ContextHelpTarget BuildContextHelpTarget(const std::string& helpFile, const std::string& parameters,
                                         const std::string& word);

}  // namespace quodex
