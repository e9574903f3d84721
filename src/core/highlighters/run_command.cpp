/*
 * Decides how a document is run and how help for a word is shown, returning a description and
 * starting nothing itself. Both builders split the parameter text into words first and put the
 * file name or the word in afterwards, so blanks or quotes in the inserted value cannot split an
 * argument.
 */
#include "highlighters/run_command.h"

#include "app/ascii_case.h"
#include "app/path_names.h"

namespace quodex {

std::vector<std::string> SplitCommandArguments(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            // A quote starts a word even with nothing inside, so a pair of quotes passes an empty
            // argument. Quotes may also open mid-word: a"b c"d gives the one word ab cd.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // Adds the last word, including one whose quote was left open.
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string ReplaceTokenIgnoreCase(std::string_view text, std::string_view token,
                                   std::string_view value) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // An empty token would match without moving forward, so it is ruled out and the text comes
        // back unchanged.
        if (!token.empty() && at + token.size() <= text.size() &&
            EqualsIgnoreCase(text.substr(at, token.size()), token)) {
            out.append(value);
            // The inserted value is not searched again, so a file name containing "%1" stays as it
            // is.
            at += token.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

RunFileCommand BuildRunFileCommand(const std::string& fileName, const std::string& program,
                                   const std::string& parameters, bool console) {
    RunFileCommand command;
    command.program = program.empty() ? fileName : program;
    for (auto& word : SplitCommandArguments(parameters))
        command.arguments.push_back(ReplaceTokenIgnoreCase(word, "%1", fileName));
    // The console choice comes first and holds even without a program, when the document itself is
    // the command. It runs in the document's folder, a started program in its own.
    if (console) {
        command.kind = RunFileCommand::Kind::CaptureOutput;
        command.workingFolder = FolderOf(fileName);
    } else if (program.empty()) {
        command.kind = RunFileCommand::Kind::OpenWithDesktop;
    } else {
        command.kind = RunFileCommand::Kind::StartProgram;
        command.workingFolder = FolderOf(command.program);
    }
    return command;
}

bool IsHelpViewerFile(const std::string& path) {
    const std::string base = BaseName(path);
    // Only the base name is searched, so a dot in a folder name does not count.
    const auto dot = base.rfind('.');
    const std::string extension = UpperAscii(dot == std::string::npos ? "" : base.substr(dot));
    return extension == ".CHM" || extension == ".HLP";
}

ContextHelpTarget BuildContextHelpTarget(const std::string& helpFile, const std::string& parameters,
                                         const std::string& word) {
    ContextHelpTarget target;
    // Without a help file the default kind, OwnHelp, stands.
    if (helpFile.empty())
        return target;
    target.file = helpFile;
    // The viewer gets the file alone; parameters and word are not used.
    if (IsHelpViewerFile(helpFile)) {
        target.kind = ContextHelpTarget::Kind::OpenHelpFile;
        return target;
    }
    target.kind = ContextHelpTarget::Kind::StartProgram;
    for (auto& part : SplitCommandArguments(parameters))
        target.arguments.push_back(ReplaceTokenIgnoreCase(part, "%currentword%", word));
    return target;
}

}  // namespace quodex
