// Lines too long to lay out in time are shown in pieces: the soft line ends between pieces must
// never reach the document, whatever the user does (edits, undo, redo, copy, find and replace,
// text tools), and the document's lines and columns are what the user is shown.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>
#include <random>

#include "app/status_panels.h"
#include "editor/text_editor.h"
#include "engine/long_line_view.h"
#include "gui_fixture.h"
#include "search/editor_search_host.h"
#include "search/search_commands.h"
#include "search/search_dialogs.h"

using quodex::FoundText;
using quodex::ReplaceAnswer;
using quodex::gui::TextEditor;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// A line of n bytes that says where it is: no two pieces alike.
std::string Counting(std::size_t n) {
    std::string line;
    for (int i = 0; line.size() < n; ++i)
        line += std::to_string(i) + ",";
    line.resize(n);
    return line;
}

// The editor's text as a model keeps it: a soft line end is "\x01\x02", in place of its CR LF.
std::string Shown(const std::string& model) {
    std::string text = model;
    for (std::size_t at = text.find('\x01'); at != std::string::npos; at = text.find('\x01', at))
        text.replace(at, 2, "\r\n");
    return text;
}

std::string Document(const std::string& model) {
    std::string text;
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (model[i] == '\x01')
            ++i;
        else
            text += model[i];
    }
    return text;
}

// Moves a position off the middle of a line end, where the caret never stands.
std::size_t Settle(const std::string& model, std::size_t at) {
    if (at > 0 && at < model.size() &&
        ((model[at - 1] == '\r' && model[at] == '\n') || model[at - 1] == '\x01'))
        --at;
    return at;
}

quodex::gui::SearchCommands& Search(Harness& h) {
    return *h.Window().findChild<quodex::gui::SearchCommands*>("searchCommands");
}

// Replace with "Yes to all", through the Replace dialog.
void ReplaceAll(Harness& h, const QString& search, const QString& replacement) {
    Search(h).Host().SetAnswerer(
        [](const std::string&, const FoundText&) { return ReplaceAnswer::ReplaceAll; });
    h.dialogRunner.On<quodex::gui::TTextSearchDialog>([=](quodex::gui::TTextSearchDialog& d) {
        d.SearchBox()->setEditText(search);
        static_cast<quodex::gui::TTextReplaceDialog&>(d).ReplaceBox()->setEditText(replacement);
        return true;
    });
    h.Trigger("aReplace");
}

}  // namespace

class LongLinesTest : public QObject {
    Q_OBJECT
  private slots:
    // Random insertions, deletions, replacements, undos and redos against a model in which the
    // soft line ends are marked: the document is always the model without them.
    void softLineEndsFollowEditsUndoAndRedo() {
        for (unsigned seed = 1; seed <= 30; ++seed) {
            TextEditor editor;
            editor.ShowDocumentOf(&editor);
            editor.SetLineEnds(quodex::LineEnds::CrLf);
            std::string model =
                "ab\x01\x02"
                "cdef\x01\x02"
                "gh\r\nij\x01\x02"
                "kl\r\nmn";
            editor.LoadDocumentText(Document(model), {2, 6, 12});
            QCOMPARE(editor.JoinedBytes(), Document(model));
            std::vector<std::string> history{model};
            std::size_t now = 0;
            std::mt19937 random(seed);
            const char* inserts[] = {"x", "\r\n", "y\r\nz", "\r\n\r\n", "w"};
            for (int step = 0; step < 80; ++step) {
                const auto pick = static_cast<unsigned>(random() % 10);
                if (pick < 2 && now > 0) {
                    editor.undo();
                    model = history[--now];
                } else if (pick < 3 && now + 1 < history.size()) {
                    editor.redo();
                    model = history[++now];
                } else if (pick >= 3) {
                    std::size_t from = Settle(model, random() % (model.size() + 1));
                    std::size_t to = from;
                    if (pick >= 6)
                        to = Settle(model, from + random() % std::min<std::size_t>(
                                                                 8, model.size() - from + 1));
                    const std::string text = pick == 9 ? "" : inserts[random() % 5];
                    if (from == to && text.empty())
                        continue;
                    editor.ReplaceRange(static_cast<long>(from), static_cast<long>(to), text);
                    model.replace(from, to - from, text);
                    history.resize(++now);
                    history.push_back(model);
                }
                QCOMPARE(editor.Bytes(), std::string_view(Shown(model)));
                if (editor.JoinedBytes() != Document(model))
                    QFAIL(qPrintable(QString("seed %1 step %2").arg(seed).arg(step)));
            }
        }
    }

    // Keys pressed at random places of a document holding a long line, with undo and redo,
    // against a model of its lines: typing, Enter and Delete change the document as they
    // would any line; Backspace at a piece's start takes only the soft line end before it.
    void keysAtRandomPlacesChangeTheDocumentAsTheyShow() {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            Harness h(Harness::Blocks(100));
            std::vector<std::string> lines{"short one", Counting(quodex::kLongestLineShown + 5000),
                                           "short two"};
            const auto joined = [](const std::vector<std::string>& model) {
                std::string text;
                for (std::size_t i = 0; i < model.size(); ++i)
                    text += (i ? "\r\n" : "") + model[i];
                return text;
            };
            const std::string path = h.MakeFile("wide.log", joined(lines) + "\r\n");
            QVERIFY(h.Docs().OpenDocument(path, true));
            TextEditor& e = h.Editor();
            std::vector<std::vector<std::string>> history{lines};
            std::size_t now = 0;
            std::mt19937 random(seed);
            for (int step = 0; step < 300; ++step) {
                const auto pick = static_cast<unsigned>(random() % 8);
                if (pick == 0 && now > 0) {
                    e.undo();
                    lines = history[--now];
                } else if (pick == 1 && now + 1 < history.size()) {
                    e.redo();
                    lines = history[++now];
                } else if (pick >= 2) {
                    const std::size_t line = random() % lines.size();
                    const std::size_t column = random() % (lines[line].size() + 1);
                    e.MoveCaretTo(e.PositionOfBytePoint({static_cast<quodex::LineCount>(line),
                                                         static_cast<quodex::LineCount>(column)}));
                    const long caret = e.CaretPosition();
                    const bool pieceStart = e.IsContinuation(e.CaretLine()) &&
                                            caret == e.LineStartPosition(e.CaretLine());
                    const std::string before(e.Bytes());
                    e.beginUndoAction();
                    if (pick <= 4) {
                        h.Type("ab");
                        lines[line].insert(column, "ab");
                    } else if (pick == 5) {
                        h.Key(Qt::Key_Return);
                        lines.insert(lines.begin() + static_cast<long>(line) + 1,
                                     lines[line].substr(column));
                        lines[line].resize(column);
                    } else if (pick == 6) {
                        h.Key(Qt::Key_Backspace);
                        if (pieceStart) {
                            // Only the soft line end goes.
                        } else if (column > 0) {
                            lines[line].erase(column - 1, 1);
                        } else if (line > 0) {
                            lines[line - 1] += lines[line];
                            lines.erase(lines.begin() + static_cast<long>(line));
                        }
                    } else {
                        h.Key(Qt::Key_Delete);
                        if (column < lines[line].size()) {
                            lines[line].erase(column, 1);
                        } else if (line + 1 < lines.size()) {
                            lines[line] += lines[line + 1];
                            lines.erase(lines.begin() + static_cast<long>(line) + 1);
                        }
                    }
                    e.endUndoAction();
                    // A key that changed nothing (Backspace at the very start) is no undo step.
                    if (e.Bytes() != before) {
                        history.resize(++now);
                        history.push_back(lines);
                    }
                }
                if (e.JoinedBytes() != joined(lines))
                    QFAIL(qPrintable(
                        QString("seed %1 step %2 pick %3").arg(seed).arg(step).arg(pick)));
            }
            h.Trigger("ASave");
            QCOMPARE(ReadFile(path), joined(lines) + "\r\n");
        }
    }

    // What is copied is the document's bytes; pasting it back changes nothing.
    void copyAndPasteCarryNoSoftLineEnd() {
        TextEditor editor;
        editor.ShowDocumentOf(&editor);
        editor.LoadDocumentText("abcdef\r\nghi", {3});
        QCOMPARE(editor.Bytes(), std::string_view("abc\r\ndef\r\nghi"));
        QVERIFY(editor.ShowsDocumentText("abcdef\r\nghi", {3}));
        QVERIFY(!editor.ShowsDocumentText("abcdef\r\nghi", {2}));
        QVERIFY(!editor.ShowsDocumentText("abcdef\r\nghi", {}));
        QVERIFY(!editor.ShowsDocumentText("abcdeF\r\nghi", {3}));
        QCOMPARE(editor.DocumentBytes(0, 7), std::string("abcde"));
        editor.SelectRange(1, 7);  // "bc", the soft end, "de"
        editor.copy();
        QCOMPARE(QApplication::clipboard()->text(), QString("bcde"));
        editor.cut();
        QCOMPARE(editor.JoinedBytes(), std::string("af\r\nghi"));
        editor.paste();
        QCOMPARE(editor.JoinedBytes(), std::string("abcdef\r\nghi"));
    }

    // A long line pasted into a document shown whole is put in pieces once the paste is done;
    // undo takes the pieces back first, then the paste.
    void aPastedLongLineIsPutInPieces() {
        TextEditor editor;
        editor.ShowDocumentOf(&editor);
        editor.LoadBytes("ab\r\ncd");
        const std::string line = Counting(quodex::kLongestLineShown * 2);
        QApplication::clipboard()->setText(QString::fromStdString(line));
        editor.SetEmptySelection(1);
        editor.paste();
        QTRY_VERIFY(editor.HasPieces());
        QCOMPARE(editor.JoinedBytes(), "a" + line + "b\r\ncd");
        QCOMPARE(editor.DocumentLineCount(), 2);
        editor.undo();
        QVERIFY(!editor.HasPieces());
        QCOMPARE(editor.JoinedBytes(), "a" + line + "b\r\ncd");
        editor.undo();
        QCOMPARE(editor.JoinedBytes(), std::string("ab\r\ncd"));
        editor.redo();
        editor.redo();
        QVERIFY(editor.HasPieces());
        QCOMPARE(editor.JoinedBytes(), "a" + line + "b\r\ncd");
    }

    // Open, look, type into a later piece, save: the file has the line whole with the typing,
    // in either line end.
    void aLineTooLongToLayOutIsShownInPiecesAndSavedWhole() {
        for (const std::string end : {"\r\n", "\n"}) {
            Harness h(Harness::Blocks(5));
            const std::string longLine = Counting(quodex::kLongestLineShown + 1000);
            const std::string path =
                h.MakeFile("wide.log", "L1" + end + longLine + end + "L3" + end);
            QVERIFY(h.Docs().OpenDocument(path, true));
            TextEditor& e = h.Editor();
            QVERIFY(!e.isReadOnly());
            QCOMPARE(e.DocumentLineCount(), 3);
            QVERIFY(e.lines() > 3 + static_cast<int>(longLine.size() / quodex::kPieceBytes) - 2);
            for (int line = 0; line < e.lines(); ++line)
                QVERIFY(e.LineEndPosition(line) - e.LineStartPosition(line) <=
                        static_cast<long>(quodex::kPieceBytes));
            QCOMPARE(e.GutterNumber(1), 2);
            QCOMPARE(e.GutterNumber(e.lines() - 1), 3);
            QVERIFY(e.IsContinuation(2) && !e.IsContinuation(1));
            QVERIFY(h.Window().Status().NoticeText().startsWith(
                "Lines longer than 65536 bytes are shown in pieces"));

            // The caret at the second piece's start is column (first piece + 1) of line 2.
            e.MoveCaretTo(e.LineStartPosition(2));
            const long firstPiece = e.LineEndPosition(1) - e.LineStartPosition(1);
            h.Docs().UpdatePosition();
            QCOMPARE(h.Window().Status().PositionText(), QString("2 : %1").arg(firstPiece + 1));
            h.Type("typed");
            QCOMPARE(h.Window().Status().PositionText(), QString("2 : %1").arg(firstPiece + 6));
            h.Window().GotoLineNumber("3");
            QCOMPARE(e.CaretLine(), e.lines() - 1);
            h.Trigger("ASave");
            std::string expected = longLine;
            expected.insert(static_cast<std::size_t>(firstPiece), "typed");
            QCOMPARE(ReadFile(path), "L1" + end + expected + end + "L3" + end);
        }
    }

    // A replace run through the blocks of a file replaces in the block that holds a long line
    // too, its short lines and the long line alike.
    void aReplaceRunReplacesInTheBlockOfALongLine() {
        Harness h(Harness::Blocks(3));
        const std::string longLine = "foo" + Counting(quodex::kLongestLineShown + 1000) + "foo";
        const std::string original =
            "L1\r\nfoo\r\nL3\r\nfoo L4\r\n" + longLine + "\r\nL6\r\nL7 foo\r\nL8\r\n";
        const std::string path = h.MakeFile("wide.log", original);
        QVERIFY(h.Docs().OpenDocument(path, true));
        ReplaceAll(h, "foo", "bar");
        h.Trigger("ASave");
        std::string expected = original;
        for (std::size_t at = expected.find("foo"); at != std::string::npos;
             at = expected.find("foo", at))
            expected.replace(at, 3, "bar");
        QCOMPARE(ReadFile(path), expected);
    }

    // Find sees the whole line: a match across two pieces is found and replaced, and a text
    // tool over the block keeps the lines as they are, in pieces again.
    void findReplaceAndToolsWorkOnWholeLines() {
        Harness h(Harness::Blocks(5));
        std::string longLine = Counting(quodex::kLongestLineShown + 1000);
        const std::string path = h.MakeFile("wide.log", "L1\r\n" + longLine + "\r\nL3\r\n");
        QVERIFY(h.Docs().OpenDocument(path, true));
        TextEditor& e = h.Editor();
        const auto cut = static_cast<std::size_t>(e.LineEndPosition(1) - e.LineStartPosition(1));
        longLine.replace(cut - 3, 6, "NEEDLE");
        e.ReplaceRange(e.LineEndPosition(1) - 3, e.LineEndPosition(1), "NEE");
        e.ReplaceRange(e.LineStartPosition(2), e.LineStartPosition(2) + 3, "DLE");
        QCOMPARE(e.DocumentLine(1), longLine);

        ReplaceAll(h, "NEEDLE", "pin");
        longLine.replace(cut - 3, 6, "pin");
        QCOMPARE(e.DocumentLine(1), longLine);

        e.SelectRange(0, 0);
        h.Trigger("auppercase");
        QCOMPARE(e.DocumentLineCount(), 3);
        QVERIFY(e.IsContinuation(2));
        for (char& c : longLine)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        h.Trigger("ASave");
        QCOMPARE(ReadFile(path), "L1\r\n" + longLine + "\r\nL3\r\n");
    }
};

QTEST_MAIN(LongLinesTest)
#include "long_lines_test.moc"
