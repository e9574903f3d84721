// Find and replace runs through the blocks of a document, with a stand-in for the editor.

#include "search/search_run.h"

#include <algorithm>
#include <deque>
#include <random>

#include "../engine/engine_fixture.h"
#include "search/plain_search.h"
#include "search/regex_search.h"

namespace quodex::testing {
namespace {

// The editor as a search sees it: the shown block's lines, a caret and a selection.
class EditorStandIn : public SearchHost {
  public:
    EditorStandIn(TQXFile& doc, ScriptedInteraction& ui, LineCount block)
        : doc_(doc), ui_(ui), block_(block) {
        ShowDocument();
        shown = 0;
    }

    TQXFile& Document() override { return doc_; }
    UserInteraction& Interaction() override { return ui_; }
    LinesCount LinesPerBlock() override { return LinesCount(block_); }

    Result<SearchOutcome> SearchEditor(const std::string& pattern, const std::string& replacement,
                                       const SearchOptions& options, bool regex,
                                       const ReplaceQuestion& question) override {
        SearchRequest r;
        r.pattern = pattern;
        r.replacement = replacement;
        r.options = options;
        r.caret = caret;
        r.selectionBegin = selBegin;
        r.selectionEnd = selEnd;
        PlainSearch plain;
        RegexSearch expression;
        SearchEngine& engine = regex ? static_cast<SearchEngine&>(expression) : plain;
        Result<SearchOutcome> out = SearchReplace(editor, engine, r, question);
        if (out.ok() && out.value().found) {
            const FoundText& f = *out.value().found;
            selBegin = {f.line, f.match.start};
            selEnd = {f.line, f.match.End()};
            caret = options.backward ? selBegin : selEnd;
        } else if (out.ok() && out.value().replaced > 0) {
            caret = selBegin = selEnd = out.value().caret;
        }
        // Every change of the editor reaches the document's lines.
        std::string joined;
        for (std::size_t i = 0; i < editor.lines.size(); ++i) {
            if (i)
                joined += "\r\n";
            joined += editor.lines[i];
        }
        if (!editor.lines.empty())
            doc_.EditableLines().AssignJoined(joined);
        ++searches;
        return out;
    }
    void ShowDocument() override {
        editor.lines.clear();
        for (std::size_t i = 0; i < doc_.Lines().Count(); ++i)
            editor.lines.emplace_back(doc_.Lines()[i]);
        caret = selBegin = selEnd = TextPoint{};
        ++shown;
    }
    void Beep() override { ++beeps; }
    void CollapseSelection(bool toStart) override {
        caret = toStart ? std::min(selBegin, selEnd) : std::max(selBegin, selEnd);
        selBegin = selEnd = caret;
    }
    void DropSelectionKeepCaret() override { selBegin = selEnd = std::max(selBegin, selEnd); }
    void ReplaceSelection(const std::string& text) override {
        if (selBegin == selEnd)
            return;
        TextPoint a = std::min(selBegin, selEnd), b = std::max(selBegin, selEnd);
        editor.ReplaceInLine(a.line, a.column, b.column - a.column, text);
        caret = selBegin = selEnd = TextPoint{a.line, a.column + text.size()};
    }
    void ClearStatusText() override {}
    ReplaceAnswer AskReplace(const std::string& label, const FoundText&) override {
        labels.push_back(label);
        if (answers.empty())
            return ReplaceAnswer::Replace;
        ReplaceAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void CloseReplaceQuestion() override {}

    LinesText editor{{}};
    TextPoint caret, selBegin, selEnd;
    int shown = 0, beeps = 0, searches = 0;
    std::vector<std::string> labels;
    std::deque<ReplaceAnswer> answers;

  private:
    TQXFile& doc_;
    ScriptedInteraction& ui_;
    LineCount block_;
};

// 15 lines in blocks of 5, "foo" on lines 2, 3 and 12.
std::string Sample() {
    std::string s;
    for (int i = 1; i <= 15; ++i) {
        s += (i == 2 || i == 3 || i == 12) ? "x foo " + std::to_string(i)
                                           : "line " + std::to_string(i);
        s += "\r\n";
    }
    return s;
}

class SearchRunTest : public EngineTest {
  protected:
    void Start(const std::string& bytes, bool edit, LineCount block) {
        path = MakeFile("doc.txt", bytes);
        doc = Open(path, edit, block);
        host = std::make_unique<EditorStandIn>(*doc, ui, block);
        run = std::make_unique<SearchRun>(settings, *host);
    }

    std::string path;
    std::shared_ptr<TQXFile> doc;
    SearchSettings settings;
    std::unique_ptr<EditorStandIn> host;
    std::unique_ptr<SearchRun> run;
};

TEST_F(SearchRunTest, FindWalksBlocksUntilAMatchAndSelectsIt) {
    Start(Sample(), false, 5);
    settings.searchText = "FOO";
    ASSERT_TRUE(run->Run(false, false).ok());
    EXPECT_EQ(doc->StartLine().get(), 0);
    EXPECT_EQ(host->selBegin, (TextPoint{1, 2}));

    run->searchFromCaret = true;  // Find Next goes on from the caret
    ASSERT_TRUE(run->Run(false, false).ok());
    EXPECT_EQ(host->selBegin, (TextPoint{2, 2}));
    ASSERT_TRUE(run->Run(false, false).ok());
    EXPECT_EQ(doc->StartLine().get(), 10);  // the third block, file line 12
    EXPECT_EQ(host->selBegin, (TextPoint{1, 2}));
    // The second block holds no match: it is passed without being shown.
    EXPECT_EQ(host->shown, 1);
    EXPECT_TRUE(ui.messages.empty());

    ASSERT_TRUE(run->Run(false, false).ok());
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Not Found"});
    EXPECT_EQ(host->beeps, 1);
}

TEST_F(SearchRunTest, ReplaceAllThroughALargeFileAsksOnceThenSavesEveryBlock) {
    Start(Sample(), true, 5);
    settings.searchText = "foo";
    settings.replaceText = "bar";
    host->answers = {ReplaceAnswer::ReplaceAll};
    ASSERT_TRUE(run->Run(true, false).ok());
    EXPECT_EQ(host->labels, std::vector<std::string>{"Replace this occurence of \"foo\"?"});
    // One warning on moving on, then one end message: the last block had occurrences, and the
    // input ends exactly after it (15 lines in blocks of 5), so nothing is searched twice.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, kMsgReplaceAllOnLargeFile);
    EXPECT_EQ(ui.messages[0].type, MessageType::Warning);
    EXPECT_EQ(ui.messages[1].text, "Search string \"foo\" not found");
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    std::string expected = Sample();
    for (std::size_t at; (at = expected.find("foo")) != std::string::npos;) {
        expected.replace(at, 3, "bar");
    }
    EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(SearchRunTest, ReplaceRunEndsWithNotFoundWhenTheLastBlockHadNoMatch) {
    Start(Sample(), true, 4);  // line 12 lies in the third of four blocks
    settings.searchText = "foo";
    settings.replaceText = "bar";
    host->answers = {ReplaceAnswer::ReplaceAll};
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(run->Run(true, false).ok());
    EXPECT_EQ(ui.Texts().back(), "Not Found");
}

TEST_F(SearchRunTest, NoToTheWarningStopsWithTheNextBlockShownUntouched) {
    Start(Sample(), true, 5);
    settings.searchText = "o";
    settings.replaceText = "0";
    host->answers = {ReplaceAnswer::ReplaceAll};
    ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(run->Run(true, false).ok());
    // The second block has no "o" and is passed; the warning comes with the next block that
    // holds one.
    EXPECT_EQ(doc->StartLine().get(), 10);
    EXPECT_EQ(doc->Lines()[0], "line 11");
    EXPECT_EQ(ui.messages.size(), 1u);
}

// A replacement that holds the search text ("ERROR" by "ERROR2") shows a block searched twice
// at once; a file whose line count is a multiple of the block size ends the input only when a
// read finds nothing more.
TEST_F(SearchRunTest, ReplaceAllSearchesEveryBlockOnceWhenTheFileEndsOnABlockBoundary) {
    std::string text;
    for (int i = 1; i <= 300; ++i)
        text += "ERROR " + std::to_string(i) + "\r\n";
    Start(text, true, 50);
    settings.searchText = "ERROR";
    settings.replaceText = "ERROR2";
    settings.matchCase = true;
    host->answers = {ReplaceAnswer::ReplaceAll};
    ASSERT_TRUE(run->Run(true, false).ok());
    EXPECT_EQ(ui.Texts().back(), "Search string \"ERROR\" not found");
    ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
    std::string expected;
    for (int i = 1; i <= 300; ++i)
        expected += "ERROR2 " + std::to_string(i) + "\r\n";
    EXPECT_EQ(ReadFile(path), expected);
}

// Replace runs through files of random lines against a plain replace of the whole text: block
// sizes and line counts around multiples of them, matches that touch, replacements that hold
// the search text, blocks without any match.
TEST_F(SearchRunTest, RandomReplaceRunsEqualAPlainReplace) {
    std::mt19937 random(20261214);
    const char* pieces[] = {"ab", "a", "b", "c", "abab", " "};
    for (int round = 0; round < 40; ++round) {
        const LineCount block = 1 + static_cast<LineCount>(random() % 7);
        const LineCount lines =
            std::max<LineCount>(1, block * static_cast<LineCount>(1 + random() % 5) +
                                       static_cast<LineCount>(random() % 3) - 1);
        std::string text;
        for (LineCount i = 0; i < lines; ++i) {
            // Some lines, and so some blocks, hold nothing to replace.
            const int count = random() % 3 == 0 ? 0 : static_cast<int>(random() % 4);
            for (int k = 0; k < count; ++k)
                text += random() % 2 ? pieces[random() % 6] : "c";
            text += "\r\n";
        }
        const std::string replacement = round % 2 ? "xab" : "";
        SCOPED_TRACE("round " + std::to_string(round) + ", block " + std::to_string(block) +
                     ", lines " + std::to_string(lines));
        ui.Clear();
        Start(text, true, block);
        settings.searchText = "ab";
        settings.replaceText = replacement;
        settings.matchCase = true;
        host->answers = {ReplaceAnswer::ReplaceAll};
        ASSERT_TRUE(run->Run(true, false).ok());
        ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
        std::string expected;
        for (std::size_t at = 0;;) {
            const std::size_t found = text.find("ab", at);
            expected += text.substr(at, found - at);
            if (found == std::string::npos)
                break;
            expected += replacement;
            at = found + 2;
        }
        ASSERT_EQ(ReadFile(path), expected);
    }
}

// In read mode the blocks before the match are passed without being made blocks; the run must
// still stop at the block that holds the first match, also when the text straddles a read
// buffer, stands in the last block, differs in letter case, or is not there at all.
TEST_F(SearchRunTest, FindPassesBlocksUnreadAndStopsAtTheFirstMatch) {
    std::mt19937 random(1215);
    for (int round = 0; round < 30; ++round) {
        const LineCount block = 1 + static_cast<LineCount>(random() % 9);
        const int lines = 1 + static_cast<int>(random() % 60);
        std::vector<std::string> text(static_cast<std::size_t>(lines));
        for (std::string& line : text)
            line = std::string(random() % 12, 'n');
        // A long line that spans read buffers, with the text across a buffer boundary.
        const bool longLine = round % 5 == 0;
        const int matchAt = random() % 4 == 0 ? -1 : static_cast<int>(random() % lines);
        if (longLine) {
            std::string& line = text[static_cast<std::size_t>(random() % lines)];
            line = std::string(600000, 'w');
        }
        if (matchAt >= 0) {
            std::string& line = text[static_cast<std::size_t>(matchAt)];
            const std::size_t at = line.size() > 524290 ? 524288 - 3 : random() % (line.size() + 1);
            line.insert(at, "NeEdLe");
        }
        std::string bytes;
        for (const std::string& line : text)
            bytes += line + "\r\n";
        for (bool matchCase : {true, false}) {
            // In edit mode every line passed reaches the output once, in order.
            const bool edit = round % 2 == 1;
            SCOPED_TRACE("round " + std::to_string(round) + " block " + std::to_string(block) +
                         " lines " + std::to_string(lines) + " match at " +
                         std::to_string(matchAt) + (matchCase ? " match case" : " any case") +
                         (edit ? " edit mode" : " read mode"));
            ui.Clear();
            Start(bytes, edit, block);
            settings.searchText = matchCase ? "NeEdLe" : "needle";
            settings.matchCase = matchCase;
            ASSERT_TRUE(run->Run(false, false).ok());
            if (matchAt < 0) {
                EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Not Found"});
                EXPECT_TRUE(doc->EndOfFile());
                // The last block stays shown.
                EXPECT_EQ(doc->StartLine().get(), (lines - 1) / block * block);
                EXPECT_EQ(host->editor.lines.size(), doc->Lines().Count());
            } else {
                EXPECT_TRUE(ui.messages.empty());
                EXPECT_EQ(doc->StartLine().get(), matchAt / block * block);
                EXPECT_EQ(host->selBegin.line, static_cast<std::size_t>(matchAt % block));
            }
            if (edit) {
                ASSERT_TRUE(Yes(doc->SaveFile(path, false)));
                ASSERT_EQ(ReadFile(path), bytes);
            }
        }
    }
}

TEST_F(SearchRunTest, CancelStopsInTheBlock) {
    Start(Sample(), true, 5);
    settings.searchText = "foo";
    settings.replaceText = "bar";
    host->answers = {ReplaceAnswer::Replace, ReplaceAnswer::Cancel};
    ASSERT_TRUE(run->Run(true, false).ok());
    EXPECT_EQ(doc->StartLine().get(), 0);
    EXPECT_EQ(doc->Lines()[1], "x bar 2");
    EXPECT_EQ(doc->Lines()[2], "x foo 3");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SearchRunTest, BackwardSearchEndsWithNotFoundAtTheOldestKeptBlock) {
    Start(Sample(), false, 5);
    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    EXPECT_FALSE(Yes(doc->Next(LinesCount(5))));  // the end of the input is reached
    ASSERT_TRUE(doc->EndOfFile());
    host->ShowDocument();
    settings.searchText = "absent";
    ASSERT_TRUE(run->Run(false, true).ok());
    EXPECT_EQ(doc->StartLine().get(), 0);
    EXPECT_EQ(doc->BackDepth(), 2);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Not Found"});

    ui.Clear();
    settings.searchText = "foo";
    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    ASSERT_TRUE(Yes(doc->Next(LinesCount(5))));
    host->ShowDocument();
    ASSERT_TRUE(run->Run(false, true).ok());
    EXPECT_EQ(doc->StartLine().get(), 10);  // file line 12, found in the front block from its end
    EXPECT_EQ(host->selBegin, (TextPoint{1, 2}));
}

TEST_F(SearchRunTest, SmallDocumentsReportTheSearchStringAndKeepNoSelection) {
    Start("abc\r\n", true, 2147483647);
    doc->SetSmall(true);
    ASSERT_TRUE(run->Run(false, false).ok());  // no search text yet
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Search string \"\" not found"});
    EXPECT_EQ(host->beeps, 1);
    settings.searchText = "b";
    ASSERT_TRUE(run->Run(false, false).ok());
    settings.searchText = "zzz";
    ASSERT_TRUE(run->Run(false, false).ok());
    EXPECT_EQ(ui.Texts().back(), "Search string \"zzz\" not found");
    EXPECT_EQ(host->caret, (TextPoint{0, 2}));  // collapsed to the end of the last match
    EXPECT_EQ(host->selBegin, host->selEnd);
}

TEST_F(SearchRunTest, ReplacementEqualToTheSearchTextIsSkippedWithoutAsking) {
    Start(Sample(), true, 5);
    settings.searchText = "foo";
    settings.replaceText = "foo";
    ASSERT_TRUE(run->Run(true, false).ok());
    EXPECT_TRUE(host->labels.empty());
}

TEST_F(SearchRunTest, InvalidExpressionEndsTheCommandWithNothingReplaced) {
    Start(Sample(), true, 5);
    settings.searchText = "foo(";
    settings.replaceText = "x";
    settings.regularExpression = true;
    Status s = run->Run(true, false);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("missing closing parenthesis"), std::string::npos);
    EXPECT_EQ(doc->Lines()[1], "x foo 2");
}

TEST_F(SearchRunTest, ScriptFindPassesBlocksWithoutAMatchUnshown) {
    std::string bytes;
    for (int i = 1; i <= 14; ++i)
        bytes += (i == 11 ? "target" : "line") + std::string("\r\n");
    Start(bytes, false, 3);
    ASSERT_TRUE(run->ScriptFind("TARGET").ok());
    EXPECT_EQ(doc->StartLine().get(), 9);
    EXPECT_EQ(host->shown, 1);
    EXPECT_EQ(host->selBegin, (TextPoint{1, 0}));
    ASSERT_TRUE(run->ScriptFind("target").ok());
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Not Found"});
    EXPECT_EQ(doc->StartLine().get(), 12);  // the short last block was searched and is shown
}

TEST_F(SearchRunTest, ScriptReplaceAllReportsItsOwnCountEachTime) {
    Start(Sample(), true, 5);
    ASSERT_TRUE(run->ScriptReplace("foo", "bar", true).ok());
    EXPECT_EQ(run->ScriptReplaceTotal(), 3);
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Replaced 3 occurrences"});
    EXPECT_EQ(host->labels.size(), 3u);  // every occurrence is confirmed
    ASSERT_TRUE(run->ScriptReplace("line 1", "L1", true).ok());
    EXPECT_EQ(ui.Texts().back(), "Replaced 4 occurrences");  // lines 11, 13, 14, 15 only
}

}  // namespace
}  // namespace quodex::testing
