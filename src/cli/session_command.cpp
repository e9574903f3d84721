// quodex-cli session: opens a file as a large document and runs steps on it, printing the
// document's state after each, as the editor's commands would move it.

#include <sys/stat.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "app/program_folder.h"
#include "commands.h"
#include "console_interaction.h"
#include "engine/document_list.h"

namespace quodex::cli {

namespace {

// Shown by a save step without --edit; that step prints result=0 but does not make the run fail.
constexpr const char* kMsgSaveNeedsEditMode = "The file must be opened in edit mode first?";

// One step of the command line, parsed before the document is opened. The label is the word as
// typed, which PrintStatus prints in front of the state.
struct Step {
    enum class Kind { Next, Prior, Goto, Range, Save, Set, Dump } kind;
    std::string label;
    LineCount number = 0;  // goto line, set entry
    std::string text;      // the range, or the new text of a line
};

// Turns one word into a Step or throws UsageError. RunSession parses all words first, so a mistake
// in the last step stops the run before the first one has changed anything.
Step ParseStep(const std::string& word) {
    // Uses only the length of the prefix; each caller has already checked that the word starts
    // with it.
    auto after = [&](std::string_view prefix) { return word.substr(prefix.size()); };
    if (word == "next")
        return {Step::Kind::Next, word, 0, {}};
    if (word == "prior")
        return {Step::Kind::Prior, word, 0, {}};
    if (word == "save")
        return {Step::Kind::Save, word, 0, {}};
    if (word == "dump")
        return {Step::Kind::Dump, word, 0, {}};
    // Searching backwards from position 0 can match only at the start, which makes this a
    // starts-with test.
    if (word.rfind("goto:", 0) == 0) {
        return {Step::Kind::Goto, word, ParseCount(after("goto:"), "goto", 1), {}};
    }
    if (word.rfind("range:", 0) == 0) {
        std::string range = after("range:");
        std::string::size_type dash = range.find('-');
        if (dash == std::string::npos)
            throw UsageError{"malformed range '" + range + "': use A-B"};
        // Both counts are dropped: the calls are there to check the numbers, and the range goes on
        // as text for Locate. For "range:3-7" they check "3" and "7".
        ParseCount(range.substr(0, dash), "the first line of " + word, 0);
        ParseCount(range.substr(dash + 1), "the last line of " + word, 0);
        return {Step::Kind::Range, word, 0, range};
    }
    if (word.rfind("set:", 0) == 0) {
        std::string rest = after("set:");
        std::string::size_type colon = rest.find(':');
        if (colon == std::string::npos)
            throw UsageError{"malformed step '" + word + "': use set:K:TEXT"};
        // Only the first colon after the prefix splits, so the new text may hold colons itself:
        // "set:2:a:b" puts "a:b" into entry 2.
        return {Step::Kind::Set, word, ParseCount(rest.substr(0, colon), "set", 1),
                rest.substr(colon + 1)};
    }
    throw UsageError{"unknown step '" + word + "'"};
}

// Prints one line of name=value pairs after the label. goto=0 means that the document has no goto
// line.
void PrintStatus(const std::string& label, bool result, const TQXFile& doc) {
    std::printf(
        "%s result=%d start=%lld total=%lld lines=%zu eof=%d depth=%d edit=%d goto=%lld ends=%s\n",
        label.c_str(), result ? 1 : 0, static_cast<long long>(doc.StartLine().get()),
        static_cast<long long>(doc.TotalLine().get()), doc.Lines().Count(), doc.EndOfFile() ? 1 : 0,
        doc.BackDepth(), doc.EditMode() ? 1 : 0,
        static_cast<long long>(doc.GotoLine() ? doc.GotoLine()->get() : 0),
        std::string(LineEndsChoiceName(doc.LineEnd() == LineEnds::Lf ? LineEndsChoice::Lf
                                                                     : LineEndsChoice::CrLf))
            .c_str());
    // Each state is out before the next step starts, even when standard output is a pipe or a
    // file.
    std::fflush(stdout);
}

// The answer of an operation; a failure is shown as the editor's error handler would show it.
bool Answered(const Result<bool>& r, bool& failed) {
    // An answer of false is not an error: it shows as result=0 and leaves failed alone. Only an
    // error sets failed, and it is never reset, so one error decides the exit status.
    if (r.ok())
        return r.value();
    std::printf("error: %s\n", r.error().c_str());
    failed = true;
    return false;
}

}  // namespace

// Works in a fixed order: options, file check, step parsing, opening, steps, closing. Whatever is
// wrong with the call is thrown as UsageError before the document is opened; later failures are
// printed, collected in failed and returned as 1. A step that fails does not stop the steps after
// it.
int RunSession(ArgumentList& args, const EngineDefaults& defaults) {
    LineCount block = defaults.linesPerBlock;
    if (auto v = args.TakeValue("--block"))
        block = ParseCount(*v, "--block", 1);
    int backBuffers = defaults.backBuffers;
    if (auto v = args.TakeValue("--back-buffers")) {
        const std::int64_t count = ParseCount(*v, "--back-buffers", 0);
        // Checked in 64 bits before the cast: 4294967297 would otherwise be cut down to 1 where
        // int has 32 bits.
        if (count > std::numeric_limits<int>::max()) {
            throw UsageError{"--back-buffers must be at most " +
                             std::to_string(std::numeric_limits<int>::max()) + ", not " + *v};
        }
        backBuffers = static_cast<int>(count);
    }
    bool answerYes = true;
    if (auto v = args.TakeValue("--answer")) {
        if (*v != "yes" && *v != "no")
            throw UsageError{"--answer takes yes or no, not " + *v};
        answerYes = *v == "yes";
    }
    const bool edit = args.TakeFlag("--edit");
    // TakeFlag stands on the left so that it runs, and takes the flag out of args, even when the
    // configuration already sets the rule. The flag can switch the rule on but not off.
    const bool crOnly = args.TakeFlag("--cr-only") || defaults.crOnly;
    const LineEndsChoice lineEnds = TakeLineEnds(args, defaults);
    // Comes after the options have been taken, so that what is left is the file followed by the
    // steps.
    std::vector<std::string> rest = args.Rest();
    if (rest.empty())
        throw UsageError{"usage: quodex-cli session [options] FILE [STEP ...]"};
    const std::string file = rest[0];
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        throw UsageError{"no such file: " + file};
    std::vector<Step> steps;
    for (std::size_t i = 1; i < rest.size(); ++i)
        steps.push_back(ParseStep(rest[i]));

    // Declared before files, which is given a reference to it, and so destroyed after it.
    ConsoleInteraction ui(stdout, answerYes);
    TQXFiles files(ui);
    // The settings are in place before AddFile creates the document.
    files.TempFolder = TempFolder();
    files.BackBufferCount = backBuffers;
    files.CROnly = crOnly;
    files.LineEndSetting = lineEnds;
    auto doc = files.AddFile(file);

    bool failed = false;
    // An answer of false counts as a failure here, unlike for most steps.
    bool opened = Answered(doc->OpenCurFile(edit), failed);
    // A file that could not be opened (its message is out already) fails the run.
    failed = failed || !opened;
    doc->SetLinesPerBlock(LinesCount(block));
    // The block size is set before this first read, and a file that did not open is not read at
    // all.
    bool result = opened && Answered(doc->ReadFirstBlock(), failed);
    PrintStatus("open", result, *doc);

    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::Next:
                result = Answered(doc->Next(LinesCount(block)), failed);
                break;
            case Step::Kind::Prior:
                // Prior answers with a plain bool, so unlike Next it has no error to print and
                // cannot set failed.
                result = doc->Prior();
                break;
            case Step::Kind::Goto:
                // The range reaches one block past the line asked for: goto:500 with blocks of 100
                // locates 500 to 600. The saturating sum keeps a huge line number from
                // overflowing.
                result = Answered(doc->LocateRange(LineNumber(step.number),
                                                   LineNumber(SaturatingAdd(step.number, block))),
                                  failed);
                break;
            case Step::Kind::Range:
                result = Answered(doc->Locate(step.text), failed);
                break;
            case Step::Kind::Save:
                if (!doc->EditMode()) {
                    Inform(ui, kMsgSaveNeedsEditMode);
                    result = false;
                } else {
                    result = Answered(doc->SaveFile(doc->SavePath(), true), failed);
                    // A save that did not happen fails the run, whatever was said about it.
                    failed = failed || !result;
                }
                break;
            case Step::Kind::Set:
                // K counts from 1 within the lines now loaded, not within the file. With 100 lines
                // loaded, set:100 changes index 99, while set:101 changes nothing and gives
                // result=0.
                result = static_cast<std::size_t>(step.number) <= doc->Lines().Count();
                if (result) {
                    doc->EditableLines().Set(static_cast<std::size_t>(step.number - 1), step.text);
                    // The edit goes straight into the line list, so the document is told of the
                    // change separately.
                    doc->SetChanged(true);
                }
                break;
            case Step::Kind::Dump:
                for (std::size_t i = 0; i < doc->Lines().Count(); ++i) {
                    std::string_view line = doc->Lines()[i];
                    std::fputs("| ", stdout);
                    // Written by length, since a string_view need not end in a zero byte and a
                    // line may hold one.
                    std::fwrite(line.data(), 1, line.size(), stdout);
                    const std::string_view end = doc->Lines().EndBytes();
                    // The last line gets the line end too, so the status line starts on a line of
                    // its own.
                    std::fwrite(end.data(), 1, end.size(), stdout);
                }
                result = true;
                break;
        }
        PrintStatus(step.label, result, *doc);
    }

    // Closed without saving: the output is deleted at once, so the rest of the file is not
    // copied into it first.
    if (auto closed = doc->CloseUnsaved(); !closed.ok()) {
        // A failed close still counts after all steps have succeeded.
        std::printf("error: %s\n", closed.error().c_str());
        failed = true;
    }
    return failed ? 1 : 0;
}

}  // namespace quodex::cli
