#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quodex::testing {

// One case of tests/scripts, run the same through quodex-cli script and through the window:
//   macro.js          the macro in JavaScript
//   macro.vbs         the same macro in VBScript: it must give the same results
//   expected-vbs.txt, expected-err-vbs.txt   what the VBScript macro gives where it differs
//   doc*.txt          documents opened in name order before the run (the last is current)
//   config.ini        the configuration the run starts with (block size, time-out)
//   args.txt          further arguments of quodex-cli script, one per line
//   expected.txt      what ResultLog writes, one line each
//   expected-err.txt  the messages and questions shown ("message: TEXT", "question: TEXT")
//   status.txt        the exit status (0 when missing)
// In the expected files $CASE stands for the case's folder and $MACRO for the macro run.
struct ScriptCase {
    std::filesystem::path folder;
    std::vector<std::filesystem::path> documents;
    std::vector<std::string> args;
    std::string expectedOut;
    std::string expectedErr;
    int expectedStatus = 0;
    // args.txt read as the command reads it
    std::string procedure = "Run";
    long long times = 1;
    std::string argument = "Test";
    std::vector<std::string> inputs;
    bool answerYes = true;
    bool editLast = false;

    std::filesystem::path Macro() const { return folder / "macro.js"; }
    // The macros of the case: macro.js and macro.vbs, those that are there.
    std::vector<std::filesystem::path> Macros() const {
        std::vector<std::filesystem::path> macros;
        for (const char* name : {"macro.js", "macro.vbs"})
            if (std::filesystem::exists(folder / name))
                macros.push_back(folder / name);
        return macros;
    }
    // What macro is expected to log and to show.
    std::string ExpectedOut(const std::filesystem::path& macro) const {
        return Expected(macro, "expected-vbs.txt", expectedOut);
    }
    std::string ExpectedErr(const std::filesystem::path& macro) const {
        return Expected(macro, "expected-err-vbs.txt", expectedErr);
    }
    std::filesystem::path Config() const { return folder / "config.ini"; }

  private:
    std::string Expected(const std::filesystem::path& macro, const char* vbsFile,
                         const std::string& common) const;
};

inline std::string CaseFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ExpandCasePlaceholders(std::string text, const std::filesystem::path& folder) {
    const std::string key = "$CASE";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
        text.replace(at, key.size(), folder.string());
    return text;
}

inline std::string ExpandMacroPlaceholder(std::string text, const std::filesystem::path& macro) {
    const std::string key = "$MACRO";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
        text.replace(at, key.size(), macro.string());
    return text;
}

inline std::string ScriptCase::Expected(const std::filesystem::path& macro, const char* vbsFile,
                                        const std::string& common) const {
    std::string text = common;
    if (macro.extension() == ".vbs" && std::filesystem::exists(folder / vbsFile))
        text = ExpandCasePlaceholders(CaseFileText(folder / vbsFile), folder);
    return ExpandMacroPlaceholder(text, macro);
}

inline ScriptCase ReadScriptCase(const std::filesystem::path& folder) {
    ScriptCase c;
    c.folder = folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("doc", 0) == 0 && entry.path().extension() == ".txt")
            c.documents.push_back(entry.path());
    }
    std::sort(c.documents.begin(), c.documents.end());
    std::ifstream args(folder / "args.txt");
    for (std::string line; std::getline(args, line);)
        c.args.push_back(line);
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const std::string& arg = c.args[i];
        const bool hasValue = i + 1 < c.args.size();
        if (arg == "--edit")
            c.editLast = true;
        else if (arg == "--proc" && hasValue)
            c.procedure = c.args[++i];
        else if (arg == "--times" && hasValue)
            c.times = std::stoll(c.args[++i]);
        else if (arg == "--arg" && hasValue)
            c.argument = c.args[++i];
        else if (arg == "--input" && hasValue)
            c.inputs.push_back(c.args[++i]);
        else if (arg == "--answer" && hasValue)
            c.answerYes = c.args[++i] != "no";
    }
    c.expectedOut = ExpandCasePlaceholders(CaseFileText(folder / "expected.txt"), folder);
    if (std::filesystem::exists(folder / "expected-err.txt"))
        c.expectedErr = ExpandCasePlaceholders(CaseFileText(folder / "expected-err.txt"), folder);
    if (std::filesystem::exists(folder / "status.txt"))
        c.expectedStatus = std::stoi(CaseFileText(folder / "status.txt"));
    return c;
}

// Every case of tests/scripts, by folder name.
inline std::vector<ScriptCase> ScriptCases(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    std::vector<ScriptCase> cases;
    for (const auto& folder : folders)
        cases.push_back(ReadScriptCase(folder));
    return cases;
}

}  // namespace quodex::testing
