#pragma once

#include <string>

#include "app/user_interaction.h"
#include "common/result.h"
#include "engine/document_record.h"
#include "search/search_replace.h"
#include "search/search_settings.h"

namespace quodex {

inline constexpr const char* kMsgNotFound = "Not Found";
inline constexpr const char* kPassingBlocksTitle = "Find";
// "Searching" CR LF "line <n>": the progress of a run passing blocks without a match.
std::string PassingBlocksText(LineNumber line);
inline constexpr const char* kMsgReplaceAllOnLargeFile =
    "Preforming replace all on a large file may take a long time, Quodex may appear "
    "unresponsive during this process. Do you want to continue?";
inline constexpr const char* kMsgReplaceNotInEditMode =
    "Your not in edit mode to you do you wish to continue?";

// "Search string "<text>" not found"
std::string NotFoundMessage(const std::string& searchText);
// "Replaced <n> occurrences"
std::string ReplacedTotalMessage(long long total);
// The label of the per-occurrence question: "Replace this occurence of "<text>"?"
std::string ConfirmReplaceLabel(const std::string& searchText);

// What a search run needs of the window it runs in: the document shown, the editor's search on
// the text it shows (the editor selects a match, moves the caret and scrolls), and a few
// reactions. The editor window implements it; tests supply a stand-in over the document.
class SearchHost {
  public:
    virtual ~SearchHost() = default;

    virtual TQXFile& Document() = 0;
    virtual UserInteraction& Interaction() = 0;
    // The configured lines per block, read at the moment of the call.
    virtual LinesCount LinesPerBlock() = 0;

    // Searches (and replaces in) the editor's text with the editor's caret and selection;
    // `regex` chooses the engine. In find mode the match is selected with the caret at its end
    // (at its start backward). Every change reaches the document's Lines.
    virtual Result<SearchOutcome> SearchEditor(const std::string& pattern,
                                               const std::string& replacement,
                                               const SearchOptions& options, bool regex,
                                               const ReplaceQuestion& question) = 0;
    // Whether the editor shows the text in a single-byte code page (else UTF-8): the search
    // engines take letters and characters as the editor does.
    virtual bool SingleByteText() { return false; }
    // Puts the document's current block into the editor.
    virtual void ShowDocument() = 0;
    virtual void Beep() = 0;
    // Collapses the selection to its start or its end and puts the caret there.
    virtual void CollapseSelection(bool toStart) = 0;
    // Collapses the selection to its end, leaving the caret where it is.
    virtual void DropSelectionKeepCaret() = 0;
    // Replaces the selected text (if any) and puts the caret where the selection ended.
    virtual void ReplaceSelection(const std::string& text) = 0;
    virtual void ClearStatusText() = 0;
    // The per-occurrence question, placed so that it does not cover the match.
    virtual ReplaceAnswer AskReplace(const std::string& label, const FoundText& match) = 0;
    virtual void CloseReplaceQuestion() = 0;
};

// Find and replace through the blocks of a document: the interactive run of the Find, Find
// Next, Find Previous and Replace commands, and the two operations scripts call.
class SearchRun {
  public:
    SearchRun(SearchSettings& settings, SearchHost& host) : settings_(settings), host_(host) {}

    // The run over the editor and, for a document in blocks, on through later (forward) or
    // held earlier (backward) blocks. A failure (an expression the engine refuses) ends it.
    Status Run(bool replace, bool backward);

    // Whether the next run starts at the caret; a dialog search sets it (see the dialogs).
    bool searchFromCaret = false;

    Status ScriptFind(const std::string& text);
    Status ScriptReplace(const std::string& findText, const std::string& replaceText, bool all);
    long long ScriptReplaceTotal() const { return scriptReplaceTotal_; }

    // The editor's question handler during a replace.
    ReplaceAnswer ConfirmReplace(const std::string& searchText, const std::string& replaceText,
                                 const FoundText& match);

  private:
    // Moved: a block to search is shown. End: nothing more to read, the block searched last
    // stays. Passed: blocks were read up to the end, none of them with a match. Cancelled: the
    // user stopped the pass.
    enum class Move { Moved, End, Passed, Cancelled };

    bool CanMoveOn(bool backward);
    // Backward one kept block; forward to the next block that may hold a match (see
    // PassBlocksWithoutMatch).
    Move MoveOn(bool backward);
    // Reads on, block by block, until a block may hold a match of text or the input ends;
    // the blocks passed are not shown (in edit mode each is written through as it is passed).
    // After a second a progress window with Cancel shows. Whatever the outcome, the editor
    // shows the document's current block afterwards when any block was read.
    Move PassBlocksWithoutMatch(const std::string& text, bool matchCase, bool regex);
    Result<bool> NextBlockWithMatch(const std::string& text, bool regex);
    Status FindForScript(const std::string& text, bool fromStartOfBlock, bool* found);

    SearchSettings& settings_;
    SearchHost& host_;
    ReplaceAnswer lastAnswer_ = ReplaceAnswer::Skip;
    bool replaceAllChosen_ = false;
    bool regexOnEditor_ = false;  // the engine last chosen on the editor
    long long scriptReplaceTotal_ = 0;
};

}  // namespace quodex
