/*
 * Runs find and replace over a document that may be read block by block, with one block in the
 * editor at a time. Run has the host search the editor's block, then moves to another block and
 * searches again until the work is done. Forward moves use PassBlocksWithoutMatch; the script
 * methods use NextBlockWithMatch. Both filter blocks before the editor sees them, and ShowDocument
 * must follow a move before the next editor search. ConfirmReplace passes the user's answers to
 * Run through lastAnswer_ and replaceAllChosen_.
 */
#include "search/search_run.h"

#include <chrono>
#include <memory>

#include "app/progress_throttle.h"
#include "common/file_error.h"
#include "search/block_filter.h"

namespace quodex {

std::string NotFoundMessage(const std::string& searchText) {
    return "Search string \"" + searchText + "\" not found";
}

std::string ReplacedTotalMessage(long long total) {
    return "Replaced " + std::to_string(total) + " occurrences";
}

std::string PassingBlocksText(LineNumber line) {
    return "Searching\r\nline " + std::to_string(line.get());
}

std::string ConfirmReplaceLabel(const std::string& searchText) {
    return "Replace this occurence of \"" + searchText + "\"?";
}

namespace {

// Ends a run however it ends: the question window goes and the last answer is forgotten.
class RunEnd {
  public:
    RunEnd(SearchHost& host, ReplaceAnswer& lastAnswer) : host_(host), lastAnswer_(lastAnswer) {}
    ~RunEnd() {
        host_.CloseReplaceQuestion();
        lastAnswer_ = ReplaceAnswer::Skip;
    }

  private:
    SearchHost& host_;
    ReplaceAnswer& lastAnswer_;
};

// Passing blocks shows its progress only once it has taken this long.
constexpr std::chrono::seconds kProgressAfter{1};

// Only for such a document does a search go on to other blocks; otherwise the editor search is the
// whole search.
bool ReadInBlocks(const TQXFile& doc) {
    return !doc.IsSmall() && doc.InputOpen();
}

}  // namespace

// Equal texts are skipped without a question, since replacing would change nothing; lastAnswer_
// then keeps its value. Otherwise the answer is returned to the editor search and also stored for
// Run.
ReplaceAnswer SearchRun::ConfirmReplace(const std::string& searchText,
                                        const std::string& replaceText, const FoundText& match) {
    if (searchText == replaceText)
        return ReplaceAnswer::Skip;
    ReplaceAnswer answer = host_.AskReplace(ConfirmReplaceLabel(searchText), match);
    if (answer == ReplaceAnswer::ReplaceAll)
        replaceAllChosen_ = true;
    lastAnswer_ = answer;
    return answer;
}

// Backward, only kept blocks can be returned to. Forward, true does not promise another block: a
// read may still find nothing.
bool SearchRun::CanMoveOn(bool backward) {
    TQXFile& doc = host_.Document();
    return backward ? doc.BackDepth() < doc.KeptBlocks() : !doc.EndOfFile();
}

// Backward goes one block at a time without a filter, so the block may hold no match, and Run then
// moves again. Forward passes over blocks the filter rules out.
SearchRun::Move SearchRun::MoveOn(bool backward) {
    if (!backward) {
        return PassBlocksWithoutMatch(settings_.searchText, settings_.matchCase,
                                      settings_.regularExpression);
    }
    if (!host_.Document().Prior())
        return Move::End;
    host_.ShowDocument();
    return Move::Moved;
}

// Reads forward until a block may hold a match, and answers Moved for it. Passed means that blocks
// were read in but none may match, End that no block was read in, and Cancelled that the user
// stopped.
SearchRun::Move SearchRun::PassBlocksWithoutMatch(const std::string& text, bool matchCase,
                                                  bool regex) {
    TQXFile& doc = host_.Document();
    BlockFilter filter;
    // A bad expression is the editor search's to report; here it only means no filtering.
    (void)filter.Prepare(text, matchCase, regex, host_.SingleByteText());
    ProgressThrottle progress(host_.Interaction());
    progress.SetTitle(kPassingBlocksTitle);
    const auto started = std::chrono::steady_clock::now();
    bool progressShown = false;
    bool read = false;
    // Takes the progress window down on every way out, throws included. It refers to progressShown
    // because the window may be shown later, or not at all.
    struct Hide {
        ProgressThrottle& progress;
        const bool& shown;
        ~Hide() {
            if (shown)
                progress.Hide();
        }
    } hide{progress, progressShown};

    // Plain text is looked for in the bytes as they stream past: a block without it is passed
    // without being made a block at all, at the speed of a line count (in edit mode its lines
    // are copied to the output as they are).
    BlockFilter::Watcher watcher(filter);
    bool passUnread = filter.WatchesBytes();
    // Answers false only when the user cancels. Before kProgressAfter has gone by it shows nothing
    // and answers true.
    auto showProgress = [&] {
        if (!progressShown && std::chrono::steady_clock::now() - started >= kProgressAfter) {
            progress.Show();
            progressShown = true;
        }
        return !progressShown ||
               progress.UpdateProgress(PassingBlocksText(LineNumber::After(doc.TotalLine())), 0,
                                       false, 1);
    };

    Move outcome = Move::End;
    for (;;) {
        if (passUnread) {
            Result<TQXFile::Pass> passed = doc.PassLinesUnread(host_.LinesPerBlock(), watcher);
            if (!passed.ok()) {
                // The document has already moved on, so the editor is brought up to date before
                // the error leaves. Run turns the exception into a Failure.
                if (read)
                    host_.ShowDocument();
                throw FileError(passed.error());
            }
            if (passed.value() == TQXFile::Pass::Passed) {
                read = true;
                if (!showProgress()) {
                    outcome = Move::Cancelled;
                    break;
                }
                continue;
            }
            // After Stopped the block is read normally below, and later blocks may be passed
            // unread again. Any other answer turns unread passing off for the rest of this call.
            passUnread = passed.value() == TQXFile::Pass::Stopped;
        }
        Result<bool> next = doc.Next(host_.LinesPerBlock());
        if (!next.ok()) {
            if (read)
                host_.ShowDocument();
            throw FileError(next.error());
        }
        if (!next.value())
            break;  // nothing more to read: the block read last stays
        read = true;
        // Holds unless a later step finds a possible match or is cancelled, so reaching the end
        // from here on gives Passed, not End.
        outcome = Move::Passed;
        // This is only a first test: the filter is not told about whole words, for example, so the
        // editor search may still find nothing, and Run then moves on again.
        if (filter.MayMatch(doc.Lines())) {
            outcome = Move::Moved;
            break;
        }
        // Tested before the progress, so that a finished pass does not turn into a cancelled one.
        if (doc.EndOfFile())
            break;
        if (!showProgress()) {
            outcome = Move::Cancelled;
            break;
        }
    }
    // The editor is updated once, for the block where the pass ended, not for each block passed.
    if (read)
        host_.ShowDocument();
    return outcome;
}

// Each round searches the editor's block and then returns or moves on. A find ends at its first
// match; a replace goes on through the blocks until the input ends, the user cancels, or the
// warning about a large file is declined.
Status SearchRun::Run(bool replace, bool backward) {
    // The reset to Skip when the run ends matters for the Cancel test below: a Cancel left over
    // from one run could otherwise end the next after its first block.
    RunEnd end(host_, lastAnswer_);
    bool promptAllowed = true;
    replaceAllChosen_ = false;
    bool movedOn = false;
    UserInteraction& ui = host_.Interaction();
    try {
        for (;;) {
            host_.ClearStatusText();
            SearchOptions options;
            // replaceAll is set for every replace, because SearchReplace changes only the first
            // match when neither it nor prompt is set.
            options.replace = options.replaceAll = replace;
            options.prompt = replace && promptAllowed;
            options.backward = backward;
            options.matchCase = settings_.matchCase;
            options.wholeWord = settings_.wholeWords;
            // A block the run has moved to is searched whole and has no selection.
            options.selectedOnly = settings_.selectedOnly && !movedOn;
            options.entireScope = !searchFromCaret || movedOn;
            regexOnEditor_ = settings_.regularExpression;
            const std::string replacement = replace ? settings_.replaceText : std::string();
            Result<SearchOutcome> outcome = host_.SearchEditor(
                settings_.searchText, replacement, options, regexOnEditor_,
                [&](const FoundText& match) {
                    return ConfirmReplace(settings_.searchText, replacement, match);
                });
            if (!outcome.ok())
                return outcome.failure();
            const long long count = outcome.value().count;
            TQXFile& doc = host_.Document();

            // Skipped matches are counted too, so 0 means that this block had no match in scope,
            // not that the user declined them.
            if (count == 0) {
                if (!ReadInBlocks(doc)) {
                    host_.Beep();
                    Inform(ui, NotFoundMessage(settings_.searchText));
                    host_.CollapseSelection(backward);
                    return Succeeded();
                }
                // Where no move is possible, no read is tried and the result is taken as End.
                const Move move = CanMoveOn(backward) ? MoveOn(backward) : Move::End;
                if (move == Move::Cancelled)
                    return Succeeded();
                if (move != Move::Moved) {
                    host_.Beep();
                    Inform(ui, kMsgNotFound);
                    return Succeeded();
                }
                movedOn = true;
                continue;
            }
            if (!replace)
                return Succeeded();

            // Cancel has to be tested here because the cancelled match was counted. A document not
            // read in blocks is finished after one search.
            if (lastAnswer_ == ReplaceAnswer::Cancel || !ReadInBlocks(doc))
                return Succeeded();
            // The end of the input may show only now, when a read finds nothing more: the
            // block just searched is never searched again.
            const Move move = CanMoveOn(backward) ? MoveOn(backward) : Move::End;
            if (move == Move::Cancelled)
                return Succeeded();
            if (move != Move::Moved) {
                // The end message tells whether the last block held occurrences.
                host_.Beep();
                Inform(ui, move == Move::End ? NotFoundMessage(settings_.searchText)
                                             : std::string(kMsgNotFound));
                return Succeeded();
            }
            movedOn = true;
            // A ReplaceAll answer holds within one SearchReplace call only, so the next block
            // would ask again. The user therefore confirms once that it is to hold for the
            // remaining blocks; after Yes, promptAllowed turns prompting off for the rest of the
            // run.
            if (replaceAllChosen_ && promptAllowed) {
                host_.CloseReplaceQuestion();
                if (ui.ShowMessage(kMsgReplaceAllOnLargeFile, MessageType::Warning,
                                   MessageButtons::YesNo) != Answer::Yes) {
                    return Succeeded();
                }
                promptAllowed = false;
            }
        }
    } catch (const FileError& e) {
        return Failure{e.what()};
    }
}

// Reads on (without showing) to the next block that holds a match of text; false at the end.
Result<bool> SearchRun::NextBlockWithMatch(const std::string& text, bool regex) {
    BlockFilter filter;
    // Case is ignored here because the script searches leave matchCase false; a stricter filter
    // would drop blocks they could match. A bad expression is returned as a Failure, unlike in
    // PassBlocksWithoutMatch.
    if (Status prepared = filter.Prepare(text, false, regex, host_.SingleByteText());
        !prepared.ok()) {
        return prepared.failure();
    }
    TQXFile& doc = host_.Document();
    // The loop ends only through EndOfFile(), so a read that brings nothing must make it true.
    while (!doc.EndOfFile()) {
        Result<bool> next = doc.Next(host_.LinesPerBlock());
        if (!next.ok())
            return next.failure();
        if (!next.value())
            continue;  // nothing read: the end is reached now
        if (filter.MayMatch(doc.Lines()))
            return true;
    }
    return false;
}

// Searches the editor's block once, forward and ignoring case. regexOnEditor_ is also set by Run,
// so a script search after a run uses that run's expression setting. On failure *found is left as
// it was.
Status SearchRun::FindForScript(const std::string& text, bool fromStartOfBlock, bool* found) {
    SearchOptions options;
    options.entireScope = fromStartOfBlock;
    Result<SearchOutcome> outcome =
        host_.SearchEditor(text, std::string(), options, regexOnEditor_, ReplaceQuestion());
    if (!outcome.ok())
        return outcome.failure();
    *found = outcome.value().count > 0;
    return Succeeded();
}

// Searches from the caret first, and only then the following blocks, each from its start.
Status SearchRun::ScriptFind(const std::string& text) {
    host_.DropSelectionKeepCaret();
    bool found = false;
    // Returns for a failure and for a match alike; in the second case s is a success.
    if (Status s = FindForScript(text, false, &found); !s.ok() || found)
        return s;
    if (!ReadInBlocks(host_.Document())) {
        host_.CollapseSelection(false);
        return Succeeded();
    }
    for (;;) {
        Result<bool> next = NextBlockWithMatch(text, regexOnEditor_);
        if (!next.ok())
            return next.failure();
        // Shown even when no block matched, because the reads have moved the document on.
        host_.ShowDocument();
        if (!next.value()) {
            Inform(host_.Interaction(), kMsgNotFound);
            return Succeeded();
        }
        // If the editor finds nothing in a block the filter let through, the loop reads on.
        if (Status s = FindForScript(text, true, &found); !s.ok() || found)
            return s;
    }
}

// Without all, the selection is replaced whatever it holds, and the next match is then looked for.
// With all, each block that may hold a match is searched whole, with a question for each match.
Status SearchRun::ScriptReplace(const std::string& findText, const std::string& replaceText,
                                bool all) {
    if (!all) {
        host_.ReplaceSelection(replaceText);
        return ScriptFind(findText);
    }
    scriptReplaceTotal_ = 0;
    SearchOptions options;
    options.entireScope = options.replace = options.replaceAll = options.prompt = true;
    for (;;) {
        Result<SearchOutcome> outcome = host_.SearchEditor(
            findText, replaceText, options, regexOnEditor_,
            [&](const FoundText& match) { return ConfirmReplace(findText, replaceText, match); });
        // The question window is closed after each block, before any error is returned or more
        // blocks are read.
        host_.CloseReplaceQuestion();
        if (!outcome.ok())
            return outcome.failure();
        scriptReplaceTotal_ += outcome.value().count;
        if (!ReadInBlocks(host_.Document()))
            break;
        Result<bool> next = NextBlockWithMatch(findText, regexOnEditor_);
        if (!next.ok())
            return next.failure();
        // The next round searches what the editor holds, so the new block must be shown first.
        // After the last read this leaves the end of the document on view.
        host_.ShowDocument();
        if (!next.value())
            break;
    }
    Inform(host_.Interaction(), ReplacedTotalMessage(scriptReplaceTotal_));
    return Succeeded();
}

}  // namespace quodex
