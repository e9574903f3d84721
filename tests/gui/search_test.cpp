// Find and replace in the main window: through the blocks of a large document, the end
// messages, the per-occurrence question, the dialogs' settings and the long-line search.
// Ten or twelve lines in blocks of three stand for a file of many blocks.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "app/document_tabs.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "search/editor_search_host.h"
#include "search/search_commands.h"
#include "search/search_dialogs.h"

using quodex::FoundText;
using quodex::MessageType;
using quodex::ReplaceAnswer;
using quodex::SearchSettings;
using quodex::gui::SearchCommands;
using quodex::gui::TTextReplaceDialog;
using quodex::gui::TTextSearchDialog;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// The commands object is looked up by its object name in the window and belongs to it, so the
// reference is good only as long as the Harness lives.
SearchCommands& Search(Harness& h) {
    return *h.Window().findChild<SearchCommands*>("searchCommands");
}

// "L1\r\n" ... with the given lines (1-based) replaced by their text.
std::string Lines(int count, const std::map<int, std::string>& special) {
    // Each line ends with a line break, the last one too. Lines(3, {{2, "x"}}) gives L1, x and L3,
    // and a key outside 1 to count has no effect.
    std::string s;
    for (int i = 1; i <= count; ++i) {
        auto it = special.find(i);
        s += (it != special.end() ? it->second : "L" + std::to_string(i)) + "\r\n";
    }
    return s;
}

// The dialog answered with OK after these entries.
void AnswerDialog(Harness& h, const QString& search, const QString& replace = {},
                  bool backward = false) {
    // The handler captures by value because it runs later, after this function has returned. It is
    // registered for the search dialog but serves the replace dialog as well, which derives from
    // it: the cast finds the second box there and yields null for a plain search.
    h.dialogRunner.On<TTextSearchDialog>([=](TTextSearchDialog& d) {
        d.SearchBox()->setEditText(search);
        if (auto* r = dynamic_cast<TTextReplaceDialog*>(&d))
            r->ReplaceBox()->setEditText(replace);
        (backward ? d.Backward() : d.Forward())->setChecked(true);
        // true stands for OK, while handlers that return false act as Cancel.
        return true;
    });
}

// Lines and columns count from zero and are relative to the block in the editor, not to the file.
// The caret is kept apart from the two ends because it shows the direction of a search: it stands
// at the end of a match found forward and at the start of one found backward.
struct Selection {
    int fromLine, fromColumn, toLine, toColumn, caretLine, caretColumn;
    bool operator==(const Selection&) const = default;
};

Selection Selected(Harness& h) {
    Selection s{};
    // The editor reports -1 for each value when nothing is selected, which is what the test below
    // relies on.
    h.Editor().getSelection(&s.fromLine, &s.fromColumn, &s.toLine, &s.toColumn);
    if (s.fromLine < 0)  // no selection: an empty one at the caret
        h.Editor().getCursorPosition(&s.fromLine, &s.fromColumn), s.toLine = s.fromLine,
                                                                  s.toColumn = s.fromColumn;
    h.Editor().getCursorPosition(&s.caretLine, &s.caretColumn);
    return s;
}

}  // namespace

// Most tests open a document, fill in the dialog through a handler or set the answerer for the
// replace question, trigger the menu action, and then compare the block shown, the selection and
// the messages. The handlers have to be in place before the trigger, which runs the whole search
// before it returns. The tests near the end use the real dialogs, with a timer to answer them.
class SearchTest : public QObject {
    Q_OBJECT
  private slots:
    void findWalksBlocksAndStopsOnAMatchInTheThird() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Lines(10, {{8, "x needle"}})), false));
        AnswerDialog(h, "NEEDLE");
        h.Trigger("aFind");
        QCOMPARE(h.ShownBlock(), std::make_pair(7LL, 3));
        QCOMPARE(Selected(h), (Selection{1, 2, 1, 8, 1, 8}));
        QVERIFY(h.ui.messages.empty());
        QCOMPARE(Search(h).Host().Beeps(), 0);
        // Find Next goes on from the caret: the last block holds no more, so the input ends.
        h.Trigger("aFindNext");
        QCOMPARE(h.MessageTexts(), QStringList{"Not Found"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Information);
        // The search that found nothing has moved on to the last block and stays there, and it
        // does not return to the match.
        QCOMPARE(h.ShownBlock(), std::make_pair(10LL, 1));
        QCOMPARE(Search(h).Host().Beeps(), 1);
    }

    void findPreviousWalksBackToAMatchAndEndsAtTheOldestKeptBlock() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Lines(10, {{2, "ab ab"}})), false));
        for (int i = 0; i < 3; ++i)
            h.Trigger("anext");
        QCOMPARE(h.ShownBlock(), std::make_pair(10LL, 1));  // the end of the input reached
        // The text is set directly in the settings, so Find Previous runs without a dialog having
        // been opened.
        Search(h).Settings().searchText = "ab";
        h.Trigger("afindprevious");
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
        // Backward the right-hand match comes first, the caret at its start.
        QCOMPARE(Selected(h), (Selection{1, 3, 1, 5, 1, 3}));
        // No block holds "zz", and the search ends at the first block with the same message as a
        // forward one at the end of the input.
        Search(h).Settings().searchText = "zz";
        h.Trigger("afindprevious");
        QCOMPARE(h.MessageTexts(), QStringList{"Not Found"});
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
    }

    // A document that fits in one block gets a message that quotes the search text, even when it
    // is empty. The shorter "Not Found" belongs to searches that walk through blocks. Each message
    // comes with one beep.
    void notFoundMessagesHaveTheirExactTexts() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "one two\r\nthree\r\n"), false));
        h.Trigger("aFindNext");  // no search text yet
        AnswerDialog(h, "four");
        h.Trigger("aFind");
        QCOMPARE(h.MessageTexts(),
                 (QStringList{"Search string \"\" not found", "Search string \"four\" not found"}));
        QCOMPARE(Search(h).Host().Beeps(), 2);
    }

    // Each search starts at the end of the match before it, so "ab ab" gives columns 0-2, then
    // 3-5, then nothing.
    void findInASmallDocumentCollapsesTheSelectionWhenNothingFollows() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "ab ab\r\n"), false));
        AnswerDialog(h, "ab");
        h.Trigger("aFind");
        QCOMPARE(Selected(h), (Selection{0, 0, 0, 2, 0, 2}));
        h.Trigger("aFindNext");
        QCOMPARE(Selected(h), (Selection{0, 3, 0, 5, 0, 5}));
        h.Trigger("aFindNext");
        QCOMPARE(h.MessageTexts(), QStringList{"Search string \"ab\" not found"});
        // After the failed search the caret stays at the end of the last match and the selection
        // there is gone, so this differs from the result above only in its first column.
        QCOMPARE(Selected(h), (Selection{0, 5, 0, 5, 0, 5}));
    }

    // The lines with "foo" lie in three different blocks, and the new text is longer than the old,
    // so the saved file is right only if each changed block is written out in full and in order.
    void replaceAllThroughALargeFileInEditModeRewritesIt() {
        Harness h(Harness::Blocks(3));
        const std::string original = Lines(10, {{2, "a foo b foo"}, {5, "foo"}, {9, "xfoox"}});
        const std::string path = h.MakeFile("big.log", original);
        QVERIFY(h.Docs().OpenDocument(path, true));
        std::vector<std::string> labels;
        Search(h).Host().SetAnswerer([&](const std::string& label, const FoundText&) {
            labels.push_back(label);
            return ReplaceAnswer::ReplaceAll;
        });
        AnswerDialog(h, "foo", "barbar");
        h.Trigger("aReplace");
        // There is a single question for four occurrences: the answer Replace All given in the
        // first block still holds in the blocks after it.
        QCOMPARE(labels, std::vector<std::string>{"Replace this occurence of \"foo\"?"});
        // One warning on moving on, answered Yes; the last block had none: "Not Found".
        QCOMPARE(h.MessageTexts(),
                 (QStringList{QString(quodex::kMsgReplaceAllOnLargeFile), "Not Found"}));
        QCOMPARE(h.ui.messages[0].type, MessageType::Warning);
        QVERIFY(h.Docs().Current()->IsChanged());
        h.Trigger("ASave");
        QCOMPARE(ReadFile(path),
                 Lines(10, {{2, "a barbar b barbar"}, {5, "barbar"}, {9, "xbarbarx"}}));
    }

    // A kept block is history already written out: a replace passes it untouched.
    void replaceLeavesAKeptBlockAlone() {
        Harness h(Harness::Blocks(3));
        const std::string path =
            h.MakeFile("big.log", Lines(10, {{2, "foo"}, {5, "foo"}, {8, "foo"}}));
        QVERIFY(h.Docs().OpenDocument(path, true));
        h.Trigger("anext");
        h.Trigger("anext");
        h.Trigger("aprior");
        QCOMPARE(h.ShownBlock(), std::make_pair(4LL, 3));
        int asked = 0;
        Search(h).Host().SetAnswerer([&](const std::string&, const FoundText&) {
            ++asked;
            return ReplaceAnswer::ReplaceAll;
        });
        AnswerDialog(h, "foo", "x");
        h.Trigger("aReplace");
        QCOMPARE(asked, 1);
        // The last block holds nothing to replace: the run passes it to the end, so there is no
        // more replacing to warn about.
        QCOMPARE(h.MessageTexts(), (QStringList{"Not Found"}));
        h.Trigger("ASave");
        QCOMPARE(ReadFile(path), Lines(10, {{2, "foo"}, {5, "foo"}, {8, "x"}}));
    }

    void cancelStopsTheReplaceInItsBlock() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(
            h.MakeFile("big.log", Lines(10, {{1, "foo"}, {2, "foo"}, {3, "foo"}, {5, "foo"}})),
            true));
        std::deque<ReplaceAnswer> answers{ReplaceAnswer::Replace, ReplaceAnswer::Skip,
                                          ReplaceAnswer::Cancel};
        std::vector<Selection> asked;
        Search(h).Host().SetAnswerer([&](const std::string&, const FoundText&) {
            asked.push_back(Selected(h));  // the occurrence is selected while asked about
            const ReplaceAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
        AnswerDialog(h, "foo", "X");
        h.Trigger("aReplace");
        QCOMPARE(asked.size(), 3u);
        QCOMPARE(asked[1], (Selection{1, 0, 1, 3, 1, 3}));
        // Cancel ends the run but takes nothing back: the first occurrence stays replaced, the
        // second was skipped and the third is untouched. The text of a block has no line break
        // after its last line.
        QCOMPARE(h.EditorText(), std::string("X\r\nfoo\r\nfoo"));
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
        QVERIFY(h.ui.messages.empty());
    }

    // Three replacements on two lines have to come back with a single undo, so the whole run must
    // be grouped as one action in the editor.
    void replaceAllInASmallDocumentIsOneUndoStep() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "foo foo\r\nfoo\r\n"), true));
        Search(h).Host().SetAnswerer(
            [](const std::string&, const FoundText&) { return ReplaceAnswer::ReplaceAll; });
        AnswerDialog(h, "foo", "x");
        h.Trigger("aReplace");
        QCOMPARE(h.EditorText(), std::string("x x\r\nx"));
        QVERIFY(h.ui.messages.empty());
        QVERIFY(h.Docs().Current()->IsChanged());
        // The change mark has to reach the tab as well as the document.
        QVERIFY(h.Window().Tabs().IsChanged(0));
        h.Editor().undo();
        QCOMPARE(h.EditorText(), std::string("foo foo\r\nfoo"));
    }

    // The selected word becomes the search text as the dialog opens and stays so although the
    // handler returns false. The text holds "two" at columns 4 and 12, and from the caret at the
    // start Find Next must stop at the first.
    void findTakesTheSelectionEvenWhenTheDialogIsCancelled() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "one two one two\r\n"), false));
        h.Editor().setSelection(0, 4, 0, 7);
        QString shown;
        h.dialogRunner.On<TTextSearchDialog>([&](TTextSearchDialog& d) {
            shown = d.SearchBox()->currentText();
            return false;
        });
        h.Trigger("aFind");
        QCOMPARE(shown, QString("two"));
        h.Editor().setCursorPosition(0, 0);
        h.Trigger("aFindNext");  // before any dialog search: the whole text
        QCOMPARE(Selected(h), (Selection{0, 4, 0, 7, 0, 7}));
    }

    void scriptFindShowsOnlyTheBlockWithTheMatch() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Lines(10, {{8, "x needle"}})), false));
        QVERIFY(Search(h).Run().ScriptFind("needle").ok());
        QCOMPARE(h.ShownBlock(), std::make_pair(7LL, 3));
        QCOMPARE(Selected(h), (Selection{1, 2, 1, 8, 1, 8}));
        QVERIFY(h.ui.messages.empty());
        // A search that finds nothing still returns ok. The miss is reported through the message,
        // and the view has moved to the last block.
        QVERIFY(Search(h).Run().ScriptFind("needle").ok());
        QCOMPARE(h.MessageTexts(), QStringList{"Not Found"});
        QCOMPARE(h.ShownBlock(), std::make_pair(10LL, 1));
    }

    void scriptReplaceAllReportsItsOwnTotal() {
        Harness h(Harness::Blocks(3));
        const std::string path =
            h.MakeFile("big.log", Lines(10, {{2, "foo foo"}, {8, "foo"}, {10, "foo"}}));
        QVERIFY(h.Docs().OpenDocument(path, true));
        Search(h).Host().SetAnswerer(
            [](const std::string&, const FoundText&) { return ReplaceAnswer::ReplaceAll; });
        QVERIFY(Search(h).Run().ScriptReplace("foo", "y", true).ok());
        QCOMPARE(h.MessageTexts(), QStringList{"Replaced 4 occurrences"});
        QCOMPARE(h.ShownBlock(), std::make_pair(10LL, 1));
        // Only the block shown and those ahead count; the blocks passed are written out.
        QVERIFY(Search(h).Run().ScriptReplace("y", "z", true).ok());
        QCOMPARE(h.MessageTexts().back(), QString("Replaced 1 occurrences"));
        h.Trigger("ASave");
        QCOMPARE(ReadFile(path), Lines(10, {{2, "y y"}, {8, "y"}, {10, "z"}}));
    }

    void selectedTextOnlyLimitsTheReplaceToTheSelection() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "foo foo\r\nfoo foo\r\n"), true));
        // The selection runs from the second "foo" of the first line to the end of the first "foo"
        // of the second line. Two of the four occurrences lie inside it, which gives "foo x" and
        // "x foo".
        h.Editor().setSelection(0, 4, 1, 3);
        Search(h).Host().SetAnswerer(
            [](const std::string&, const FoundText&) { return ReplaceAnswer::ReplaceAll; });
        h.dialogRunner.On<TTextSearchDialog>([](TTextSearchDialog& d) {
            d.SearchBox()->setEditText("foo");
            // The cast needs no check because this handler is used for the replace action only,
            // which opens the derived dialog.
            static_cast<TTextReplaceDialog&>(d).ReplaceBox()->setEditText("x");
            d.SelectedOnly()->setChecked(true);
            return true;
        });
        h.Trigger("aReplace");
        QCOMPARE(h.EditorText(), std::string("foo x\r\nx foo"));
        QVERIFY(Search(h).Settings().selectedOnly);

        // A column selection limits every line to its columns.
        h.Editor().setText("afoo foo\r\nbfoo foo\r\ncfoo foo");
        using Sci = QsciScintillaBase;
        h.Editor().SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONANCHOR, 0ul, 0l);
        // Positions count bytes, line breaks included. The first line takes 10, so 14 is column 4
        // of the second line and the rectangle covers columns 0 to 4 of the first two lines. Only
        // "afoo" and "bfoo" are inside. The later "foo" of each line begins at column 5 and the
        // third line is below the rectangle.
        h.Editor().SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONCARET, 14ul, 0l);
        h.Trigger("aReplace");
        QCOMPARE(h.EditorText(), std::string("ax foo\r\nbx foo\r\ncfoo foo"));
    }

    // Shown as single-byte characters, the dialog's text is Latin-1 and its letters fold.
    void singleByteDisplayFoldsLatin1Letters() {
        Harness h;
        // Not UTF-8: the document is shown as Latin-1 from the start.
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "x \xc9T\xc9\r\n"), false));
        // The byte c9 followed by a plain T does not form a UTF-8 sequence, so the document falls
        // back to one byte per character.
        QVERIFY(h.Editor().SingleByte());
        AnswerDialog(h, QString::fromLatin1("\xe9t\xe9"));
        h.Trigger("aFind");
        // The search text is stored as the document's own bytes: three for three characters, where
        // UTF-8 would need five. The selection from 2 to 5 is three columns wide for the same
        // reason.
        QCOMPARE(Search(h).Settings().searchText, std::string("\xe9t\xe9"));
        QCOMPARE(Selected(h), (Selection{0, 2, 0, 5, 0, 5}));
        QVERIFY(h.ui.messages.empty());
    }

    void anInvalidExpressionEndsTheReplaceWithTheEnginesMessage() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "a(b\r\n"), true));
        h.dialogRunner.On<TTextSearchDialog>([](TTextSearchDialog& d) {
            // An opening bracket alone is no complete expression. The document holds the same
            // character, so a silent change to a plain text search would find it and alter the
            // text.
            d.SearchBox()->setEditText("(");
            static_cast<TTextReplaceDialog&>(d).ReplaceBox()->setEditText("x");
            d.RegularExpression()->setChecked(true);
            return true;
        });
        h.Trigger("aReplace");
        QCOMPARE(h.ui.messages.size(), 1u);
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
        QCOMPARE(h.EditorText(), std::string("a(b"));
        QVERIFY(!h.Docs().Current()->IsChanged());
    }

    void replaceOutsideEditModeAsksFirst() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(5)), false));
        int dialogs = 0;
        h.dialogRunner.On<TTextSearchDialog>([&](TTextSearchDialog&) {
            ++dialogs;
            return false;
        });
        // One No is queued for the first attempt, which must then end before any dialog is opened.
        // The second attempt gets the default answer and reaches the dialog.
        h.ui.QueueAnswer(quodex::Answer::No);
        h.Trigger("aReplace");
        QCOMPARE(h.MessageTexts(), QStringList{quodex::kMsgReplaceNotInEditMode});
        QCOMPARE(h.ui.messages[0].type, MessageType::Confirmation);
        QCOMPARE(dialogs, 0);
        h.Trigger("aReplace");  // unscripted: Yes
        QCOMPARE(dialogs, 1);
    }

    // Replace offers the selection as the search text while there is none yet.
    void replaceDialogOpensWithTheSelectionWhenThereIsNoSearchText() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "one two\r\n"), true));
        h.Editor().setSelection(0, 4, 0, 7);
        QString shown;
        h.dialogRunner.On<TTextSearchDialog>([&](TTextSearchDialog& d) {
            shown = d.SearchBox()->currentText();
            return false;
        });
        h.Trigger("aReplace");
        QCOMPARE(shown, QString("two"));
        // The selection in the editor is still "two", but from now on there is a search text and
        // it goes first.
        Search(h).Settings().searchText = "one";
        h.Trigger("aReplace");
        QCOMPARE(shown, QString("one"));
    }

    // No window is needed here: the dialogs are built directly and work on a settings object,
    // which Fill reads and Store writes. One settings object goes through the whole test, so each
    // Store shows its effect on the next Fill.
    void dialogsFillAndStoreTheSettings() {
        SearchSettings s;
        s.searchText = "b";
        s.searchHistory = "b\r\nA";
        s.replaceText = "r";
        s.backward = true;
        s.wholeWords = true;
        s.regularExpression = true;
        TTextReplaceDialog d(nullptr, false);
        d.Fill(s);
        QCOMPARE(d.windowTitle(), QString("Replace text"));
        QCOMPARE(d.SearchBox()->currentText(), QString("b"));
        // The history is one string with entries separated by line breaks, newest first, and each
        // entry becomes an item of the box.
        QCOMPARE(d.SearchBox()->count(), 2);
        QVERIFY(d.Backward()->isChecked());
        QVERIFY(d.WholeWords()->isChecked());
        QVERIFY(!d.RegularExpression()->isChecked());  // always opens clear
        QVERIFY(d.SelectedOnly()->toolTip().contains("first"));
        d.SearchBox()->setEditText("a");  // an older entry in other case moves to the top
        // These two bytes are one character in UTF-8. They are read as such into the box and have
        // to come back as the same two bytes.
        d.ReplaceBox()->setEditText("\xc3\xa9");
        d.RegularExpression()->setChecked(true);
        d.Forward()->setChecked(true);
        d.Store(s);
        QCOMPARE(s.searchText, std::string("a"));
        // The new entry "a" has taken the place of "A" instead of standing beside it, so there are
        // still two entries.
        QCOMPARE(s.searchHistory, std::string("a\r\nb"));
        QCOMPARE(s.replaceText, std::string("\xc3\xa9"));
        QCOMPARE(s.replaceHistory, std::string("\xc3\xa9"));
        QVERIFY(s.regularExpression);
        QVERIFY(!s.backward);
        QVERIFY(s.wholeWords);

        // Eleven searches keep the ten newest.
        for (int i = 1; i <= 11; ++i) {
            TTextSearchDialog search(nullptr, false);
            search.Fill(s);
            search.SearchBox()->setEditText(QString("t%1").arg(i));
            search.Store(s);
        }
        // The list began with two entries and eleven were added, each at the top, so t11 and t10
        // lead.
        QCOMPARE(s.searchHistory.substr(0, 8), std::string("t11\r\nt10"));
        // Nine line breaks separate ten entries. With t2 as the last, the entries t1, "a" and "b"
        // have dropped out.
        QCOMPARE(std::count(s.searchHistory.begin(), s.searchHistory.end(), '\n'), 9);
        QVERIFY(s.searchHistory.ends_with("t2"));
    }

    void shortcutsReachTheSearchCommands() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "foo\r\n"), true));
        QApplication::setActiveWindow(&h.Window());
        h.Editor().setFocus();
        // Shortcuts reach only the active window, so the keys must not be sent before it has
        // become active.
        QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
        QStringList titles;
        h.dialogRunner.On<TTextSearchDialog>([&](TTextSearchDialog& d) {
            titles << d.windowTitle();
            return false;
        });
        h.Key(Qt::Key_F, Qt::ControlModifier);
        h.Key(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(titles, (QStringList{"Search Text", "Replace text"}));
        Search(h).Settings().searchText = "o";
        h.Key(Qt::Key_F3);
        // From the caret at the start of "foo" the first "o" is at column 1.
        QCOMPARE(Selected(h), (Selection{0, 1, 0, 2, 0, 2}));
        // Without a dialog search every search covers the whole text.
        h.Key(Qt::Key_F3, Qt::ShiftModifier);
        // The match is the "o" at column 2, the last in the text, and not one before the caret. As
        // with any backward match, the caret is at its start.
        QCOMPARE(Selected(h), (Selection{0, 2, 0, 3, 0, 2}));
    }

    // The document has lines of 2, 0, 10, 12 and 12 characters. A line is found when it is longer
    // than the entry, starting with the caret's own line. The selection then covers one character
    // less than the entry: 5 selects four characters and 11 selects ten. Entries of zero and below
    // select nothing and only place the caret.
    void longLinesSelectUpToTheThreshold_data() {
        QTest::addColumn<QString>("entry");  // "-" cancels the box
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("foundLine");
        QTest::addColumn<QString>("selected");  // from the line's start to the caret
        QTest::newRow("five") << "5" << 0 << 2 << "abcd";
        QTest::newRow("zero finds the first non-empty line") << "0" << 1 << 2 << "";
        QTest::newRow("not a number is zero") << "abc" << 1 << 2 << "";
        QTest::newRow("cancel is zero") << "-" << 1 << 2 << "";
        // Even an empty line is longer than -1, so the search stops on the caret's line, where an
        // entry of zero goes past it.
        QTest::newRow("negative finds the caret's line") << "-1" << 1 << 1 << "";
        QTest::newRow("from the caret's line on") << "5" << 3 << 3 << "abcd";
        // The first ten characters of this line take eleven bytes. Counting bytes would end the
        // selection one character earlier, before the "j".
        QTest::newRow("characters, not bytes") << "11" << 4 << 4
                                               << QString::fromUtf8(
                                                      "\xc3\xa9"
                                                      "bcdefghij");
    }
    void longLinesSelectUpToTheThreshold() {
        QFETCH(QString, entry);
        QFETCH(int, caretLine);
        QFETCH(int, foundLine);
        QFETCH(QString, selected);
        Harness h;
        // The last line: twelve characters in thirteen bytes.
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt",
                                                 "ab\r\n\r\nabcdefghij\r\nabcdefghijkl\r\n\xc3\xa9"
                                                 "bcdefghijkl\r\n"),
                                      false));
        h.Editor().setCursorPosition(caretLine, 0);
        // An empty optional in the queue stands for a box closed by Cancel, which is different
        // from an entry that is empty or not a number.
        h.ui.QueueInput(entry == "-" ? std::nullopt : std::optional(entry.toStdString()));
        h.Trigger("aLongLn");
        QCOMPARE(h.ui.inputBoxes,
                 std::vector<std::string>{"Search for a line longer then|Line Length|0"});
        using Sci = QsciScintillaBase;
        // The editor's positions count bytes, so the end is worked out below from the UTF-8 length
        // of the expected text and not from its number of characters.
        const long start = h.Editor().SendScintilla(Sci::SCI_POSITIONFROMLINE,
                                                    static_cast<unsigned long>(foundLine));
        // The anchor is at the start of the line and the caret at the other end, so the selection
        // runs forward.
        QCOMPARE(h.Editor().SendScintilla(Sci::SCI_GETANCHOR), start);
        QCOMPARE(h.Editor().SendScintilla(Sci::SCI_GETCURRENTPOS),
                 start + selected.toUtf8().size());
        QCOMPARE(h.Editor().selectedText(), selected);
        QVERIFY(h.ui.messages.empty());
    }

    void nextLongLineSkipsTheLineFoundLast() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(
            h.MakeFile("small.txt", "abcdefg\r\nab\r\nabcdefgh\r\nabcdefghi\r\nx\r\n"), false));
        h.Trigger("aNextLong");  // threshold 0 before any Long Lines: the caret's own line
        QCOMPARE(Selected(h), (Selection{0, 0, 0, 0, 0, 0}));
        h.ui.QueueInput("5");
        h.Trigger("aLongLn");
        // Long Lines itself does not skip: the caret is in the first line, and that line is found.
        QCOMPARE(Selected(h), (Selection{0, 0, 0, 4, 0, 4}));
        h.Trigger("aNextLong");
        QCOMPARE(Selected(h), (Selection{2, 0, 2, 4, 2, 4}));
        h.Trigger("aNextLong");
        QCOMPARE(Selected(h), (Selection{3, 0, 3, 4, 3, 4}));
        h.Trigger("aNextLong");  // none further: nothing changes, no message
        QCOMPARE(Selected(h), (Selection{3, 0, 3, 4, 3, 4}));
        h.Editor().setCursorPosition(2, 1);  // a click: no selection, the line itself counts
        h.Trigger("aNextLong");
        QCOMPARE(Selected(h), (Selection{2, 0, 2, 4, 2, 4}));
        QVERIFY(h.ui.messages.empty());
    }

    // The real dialog: shown modally, answered by its OK button.
    void theSearchDialogRunsTheSearchOnOk() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "one two\r\n"), false));
        // The timer has to be set before the trigger, which blocks as long as the dialog is open.
        // The dialog runs an event loop of its own, and there the lambda fires and finds it as the
        // active modal widget.
        QTimer::singleShot(0, &h.Window(), [] {
            auto* d = qobject_cast<TTextSearchDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("Search Text"));
            d->SearchBox()->setEditText("two");
            // The default button is looked for instead of a caption, so the test also shows that
            // pressing Enter would start the search.
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isDefault())
                    b->click();
        });
        h.Trigger("aFind");
        QCOMPARE(Selected(h), (Selection{0, 4, 0, 7, 0, 7}));
        // OK has stored the text in the history too, not just run the search.
        QCOMPARE(Search(h).Settings().searchHistory, std::string("two"));
    }

    // The real question: below the match near the top of the window, gone after the run.
    void theConfirmationWindowIsPlacedClearOfTheMatch() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("small.txt", "a foo\r\n"), true));
        h.Window().resize(800, 600);
        // The window has to be shown and have a known size, as the test compares positions on the
        // screen.
        h.Window().show();
        AnswerDialog(h, "foo", "x");
        QString label;
        int top = -1;
        // The label and the position are copied out here because the question window no longer
        // exists once the trigger returns. top starts at -1.
        QTimer::singleShot(0, &h.Window(), [&] {
            auto* d = qobject_cast<quodex::gui::TConfirmReplaceDialog*>(
                QApplication::activeModalWidget());
            if (!d)
                return;
            label = d->findChild<QLabel*>("confirmLabel")->text();
            top = d->y();
            // Yes to All ends the question and the run goes on with no second window.
            d->done(quodex::gui::TConfirmReplaceDialog::kYesToAll);
        });
        h.Trigger("aReplace");
        QCOMPARE(label, QString("Replace this occurence of \"foo\"?"));
        // The match is in the first line of the text, so its lower edge on the screen is the top
        // of the viewport plus the height of one line.
        const int matchBottom =
            h.Editor().viewport()->mapToGlobal(QPoint(0, h.Editor().textHeight(0))).y();
        QVERIFY(top >= matchBottom);
        QCOMPARE(h.EditorText(), std::string("a x"));
        // The question window must not stay behind as a child of the window, where each further
        // run would add another.
        QVERIFY(!h.Window().findChild<quodex::gui::TConfirmReplaceDialog*>());
    }

    // The captions include the ampersands that mark the shortcut letters, as the test compares
    // them with the text of the buttons. The answers are kept as int, so the column needs no
    // metatype for the enumeration.
    void confirmDialogMapsItsButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << "&Yes" << int(ReplaceAnswer::Replace);
        QTest::newRow("no") << "&No" << int(ReplaceAnswer::Skip);
        QTest::newRow("cancel") << "Cancel" << int(ReplaceAnswer::Cancel);
        QTest::newRow("yes to all") << "Yes to &all" << int(ReplaceAnswer::ReplaceAll);
    }
    void confirmDialogMapsItsButtons() {
        QFETCH(QString, button);
        QFETCH(int, answer);
        quodex::gui::TConfirmReplaceDialog d(nullptr);
        d.SetLabel("Replace this occurence of \"foo\"?");
        QStringList texts;
        QPushButton* chosen = nullptr;
        // One pass over the buttons gathers the captions, finds the button of this row and checks
        // that a default button can only be Yes.
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            texts << b->text();
            if (b->text() == button)
                chosen = b;
            if (b->isDefault())
                QCOMPARE(b->text(), QString("&Yes"));
        }
        // Sorting makes the check independent of the order in which the buttons were created. The
        // ampersand sorts before the letters, so No and Yes come first.
        texts.sort();
        QCOMPARE(texts, (QStringList{"&No", "&Yes", "Cancel", "Yes to &all"}));
        QVERIFY(chosen);
        // Ask() blocks until a button is pressed, so the click is queued first and delivered by
        // the dialog's event loop.
        QTimer::singleShot(0, chosen, &QPushButton::click);
        QCOMPARE(int(d.Ask()), answer);
    }

    // The client area spans 100 to 700 across and 100 to 400 down. Below a match the window starts
    // one line height and a gap of 4 further down: 150 + 20 + 4 = 174.
    void confirmWindowStaysClearOfTheMatch_data() {
        QTest::addColumn<QPoint>("match");
        QTest::addColumn<int>("width");
        QTest::addColumn<QPoint>("placed");
        // Client area (100, 100) 600 x 300; the window 200 x 50 unless wider; lines 20 high.
        QTest::newRow("upper part: below") << QPoint(150, 150) << 200 << QPoint(150, 174);
        // Above a match the window's own height and the same gap are taken off: 290 - 50 - 4 =
        // 236.
        QTest::newRow("lower third: above") << QPoint(150, 290) << 200 << QPoint(150, 236);
        // Starting at 650 a window 200 wide would end at 850, beyond the right edge at 700, so it
        // is moved back to 700 - 200 = 500.
        QTest::newRow("pulled back from the right") << QPoint(650, 150) << 200 << QPoint(500, 174);
        // A window 700 wide does not fit into 600, so it is centred over the client area and
        // sticks out by 50 on each side: 100 + (600 - 700) / 2 = 50.
        QTest::newRow("as wide as the client: centred")
            << QPoint(650, 150) << 700 << QPoint(50, 174);
    }
    // The placing is a plain function of sizes and points, so these rows need no window and do not
    // depend on the screen the test runs on.
    void confirmWindowStaysClearOfTheMatch() {
        QFETCH(QPoint, match);
        QFETCH(int, width);
        QFETCH(QPoint, placed);
        QCOMPARE(
            quodex::gui::PlaceConfirmWindow(QSize(width, 50), QRect(100, 100, 600, 300), match, 20),
            placed);
    }
};

QTEST_MAIN(SearchTest)
#include "search_test.moc"
