// Walking a large document: Next and Prior, the block keys at a block's edges, Goto Line and
// Line Range. Ten lines in blocks of three stand for a file of many blocks.
#include <QApplication>
#include <QTest>
#include <cmath>

#include "editor/text_editor.h"
#include "gui_fixture.h"

using quodex::MessageType;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

std::pair<int, int> Caret(Harness& h) {
    int line = 0, column = 0;
    h.Editor().getCursorPosition(&line, &column);
    return {line, column};
}

}  // namespace

// ShownBlock gives the first shown line, counted from 1 in the file, and how many lines are shown.
// Ten lines in blocks of three are walked as (1,3), (4,3), (7,3), (10,1). The second argument of
// OpenDocument chooses edit mode. Answers for input boxes and questions are queued before the
// command that asks, because the command runs to its end within the call.
class BlockNavigationTest : public QObject {
    Q_OBJECT
  private slots:
    void nextAndPriorFollowTheFile() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(10)), false));
        h.Trigger("anext");
        QCOMPARE(h.EditorText(), std::string("L4\r\nL5\r\nL6"));
        QCOMPARE(h.ShownBlock(), std::make_pair(4LL, 3));
        h.Trigger("anext");
        h.Trigger("anext");
        QCOMPARE(h.EditorText(), std::string("L10"));
        QCOMPARE(h.ShownBlock(), std::make_pair(10LL, 1));
        // Prior returns to the block as it was read, 7 to 9, and does not count three lines back
        // from the end.
        h.Trigger("aprior");
        QCOMPARE(h.EditorText(), std::string("L7\r\nL8\r\nL9"));
        QCOMPARE(h.ShownBlock(), std::make_pair(7LL, 3));
        QCOMPARE(Caret(h), std::make_pair(0, 0));
        h.Trigger("anext");  // back to the front block
        QCOMPARE(h.EditorText(), std::string("L10"));
    }

    // The window's shortcuts reach their commands although the editor binds some of them too
    // (Ctrl+D duplicates a line in the editor's own key map).
    void shortcutsReachTheCommands() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(10)), false));
        QApplication::setActiveWindow(&h.Window());
        h.Editor().setFocus();
        // Shortcuts depend on the active window and the focus, so the keys wait until the window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&h.Window()));
        // Ctrl+D is Next, with Shift it is Prior, and Ctrl+G asks for a line: the shown block goes
        // from 1 to 4, back to 1, then to 5.
        h.Key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(h.ShownBlock(), std::make_pair(4LL, 3));
        h.Key(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
        h.ui.QueueInput("5");
        h.Key(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(h.ShownBlock(), std::make_pair(5LL, 4));
    }

    void blockKeysCrossBlockEdges() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(10)), false));
        h.Key(Qt::Key_Down);
        h.Key(Qt::Key_Down);
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));  // on the last line now
        h.Key(Qt::Key_Down);
        QCOMPARE(h.ShownBlock(), std::make_pair(4LL, 3));
        QCOMPARE(Caret(h), std::make_pair(0, 0));
        h.Key(Qt::Key_PageDown);
        h.Key(Qt::Key_PageDown);
        QCOMPARE(h.ShownBlock(), std::make_pair(7LL, 3));
        // Going up over the edge puts the caret on the last line of the block before, index 2, so
        // that the walk goes on without a jump.
        h.Key(Qt::Key_Up);
        QCOMPARE(h.ShownBlock(), std::make_pair(4LL, 3));
        QCOMPARE(Caret(h), std::make_pair(2, 0));
        // From index 2 two presses reach index 0, still in the same block; the PageUp after them
        // starts on the first line and so crosses.
        h.Key(Qt::Key_Up);
        h.Key(Qt::Key_Up);
        QCOMPARE(h.ShownBlock(), std::make_pair(4LL, 3));
        h.Key(Qt::Key_PageUp);
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
        QCOMPARE(Caret(h), std::make_pair(2, 0));
    }

    void blockKeysDoNothingInASmallDocument() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "a\r\nb\r\n"), false));
        // Two presses each way run past the end and past the start of a two-line text. A document
        // opened whole has no neighbouring block, so the text stays and no message appears. The
        // file's final line break is not part of the editor's text.
        h.Key(Qt::Key_Down);
        h.Key(Qt::Key_Down);
        h.Key(Qt::Key_Up);
        h.Key(Qt::Key_Up);
        QCOMPARE(h.EditorText(), std::string("a\r\nb"));
        QVERIFY(h.ui.messages.empty());
    }

    // A kept block was written when the document moved past it: it is shown read-only.
    void editsTravelWithTheBlocksToTheSavedFile() {
        Harness h(Harness::Blocks(3));
        const std::string path = h.MakeFile("big.log", Harness::Numbered(7));
        QVERIFY(h.Docs().OpenDocument(path, true));
        h.Trigger("anext");
        // The caret stands at the start of the block after Next, so the letter lands before L4.
        h.Type("a");
        h.Trigger("aprior");
        // Block 1 to 3 is a kept one, so this letter is refused, and the text below is unchanged.
        h.Type("b");
        QCOMPARE(h.EditorText(), std::string("L1\r\nL2\r\nL3"));
        // Coming forward again shows the edited text of block 4 to 6, not what the file still
        // holds.
        h.Trigger("anext");
        QCOMPARE(h.EditorText(), std::string("aL4\r\nL5\r\nL6"));
        h.Trigger("anext");
        // Saving from the last block gives the whole file: the untouched first block, the edited
        // second one and L7.
        h.Trigger("ASave");
        QCOMPARE(ReadFile(path), std::string("L1\r\nL2\r\nL3\r\naL4\r\nL5\r\nL6\r\nL7\r\n"));
    }

    // Qt Test pairs this table with the slot of the same name without _data. An empty answer is
    // passed over in silence, while letters and a negative number each give the message.
    void gotoLineRejectsWhatIsNoLineNumber_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("letters") << "abc" << QStringList{"Please enter a valid line number"};
        QTest::newRow("minus one") << "-1" << QStringList{"Please enter a valid line number"};
    }
    void gotoLineRejectsWhatIsNoLineNumber() {
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(10)), false));
        h.ui.QueueInput(answer.toStdString());
        h.Trigger("aGotoLine");
        // An input box is recorded as title, prompt and suggested text joined by bars; here
        // nothing is suggested.
        QCOMPARE(h.ui.inputBoxes, std::vector<std::string>{"Goto line number|Enter line number|"});
        QCOMPARE(h.MessageTexts(), messages);
        // The row with the empty answer has no messages, so this loop has nothing to check there.
        for (const auto& m : h.ui.messages)
            QCOMPARE(m.type, MessageType::Plain);
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
    }

    void gotoLineShowsTheLineAtTheTop() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(10)), false));
        h.ui.QueueInput("5");
        h.Trigger("aGotoLine");
        // n to n + block: one line more than Next reads.
        QCOMPARE(h.EditorText(), std::string("L5\r\nL6\r\nL7\r\nL8"));
        QCOMPARE(h.ShownBlock(), std::make_pair(5LL, 4));
        QCOMPARE(Caret(h), std::make_pair(0, 0));
        // Behind the read position: the file is read again from the start.
        h.Window().GotoLineNumber("2");
        QCOMPARE(h.ShownBlock(), std::make_pair(2LL, 4));
        QVERIFY(h.ui.messages.empty());
    }

    void gotoLineBehindInEditModeAsksFirst() {
        Harness h(Harness::Blocks(3));
        const std::string path = h.MakeFile("big.log", Harness::Numbered(10));
        QVERIFY(h.Docs().OpenDocument(path, true));
        h.Trigger("anext");
        h.Type("z");
        h.ui.QueueAnswer(quodex::Answer::No);
        h.Window().GotoLineNumber("2");
        QCOMPARE(h.ui.messages.size(), size_t(1));
        QCOMPARE(h.ui.messages[0].text, std::string(quodex::kMsgLocateBehindInEditMode));
        QCOMPARE(h.EditorText(), std::string("zL4\r\nL5\r\nL6"));
        QCOMPARE(h.Window().windowTitle(), QString("big.log"));

        h.ui.QueueAnswer(quodex::Answer::Yes);
        h.Window().GotoLineNumber("2");
        QCOMPARE(h.ShownBlock(), std::make_pair(2LL, 4));
        QCOMPARE(h.Window().windowTitle(), QString("big.log (ReadOnly)"));
        // "L4" occurs once in the ten lines, so the replacement builds the original file with just
        // the typed letter added.
        std::string expected = Harness::Numbered(10);
        expected.replace(expected.find("L4"), 2, "zL4");
        QCOMPARE(ReadFile(path), expected);
    }

    void gotoLineCentresTheLineInASmallDocument() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", Harness::Numbered(100)), false));
        const int shown = h.Editor().LinesShown();
        // The arithmetic below needs an editor that has been laid out and shows several lines.
        QVERIFY(shown > 2);
        h.Window().GotoLineNumber("40");
        QCOMPARE(h.Editor().CaretLine(), 39);
        // nearbyint rounds a half to the even number by default. With 25 lines shown, 12.5 becomes
        // 12, and the first visible line is 40 - 12 - 1 = 27, counted from 0. Plain integer
        // division would differ for 27 lines, where 13.5 becomes 14.
        const int half = static_cast<int>(std::nearbyint(shown / 2.0));
        QCOMPARE(h.Editor().firstVisibleLine(), 40 - half - 1);
        // CaretY counts from 1, CaretLine from 0.
        QCOMPARE(h.Docs().ViewOf(*h.Docs().Current()).CaretY, 40LL);
    }

    void lineRange_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<long long>("first");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("caretLine");
        QTest::newRow("cancelled") << QString() << QStringList() << 1LL << 3 << 0;
        QTest::newRow("no range") << "1500" << QStringList{"Please enter a valid line range"} << 1LL
                                  << 3 << 0;
        QTest::newRow("forward") << "5-8" << QStringList() << 5LL << 4 << 0;
        QTest::newRow("inside the block") << "1-3" << QStringList() << 1LL << 3 << 0;
        QTest::newRow("two lines inside") << "2-3" << QStringList() << 1LL << 3 << 2;
    }
    void lineRange() {
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(long long, first);
        QFETCH(int, lines);
        QFETCH(int, caretLine);
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(10)), false));
        // The null answer of the first row becomes nullopt, the cancelled box.
        h.ui.QueueInput(answer.isNull() ? std::nullopt
                                        : std::optional<std::string>(answer.toStdString()));
        h.Trigger("aLineRange");
        QCOMPARE(h.ui.inputBoxes,
                 std::vector<std::string>{"Line Range|Enter line range|1500-2000"});
        QCOMPARE(h.MessageTexts(), messages);
        QCOMPARE(h.ShownBlock(), std::make_pair(first, lines));
        QCOMPARE(h.Editor().CaretLine(), caretLine);
    }

    void lineRangeThatIsNoNumberShowsTheConversionError() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(10)), true));
        // The dash makes this look like a range, so it gets past the check that turns down "1500"
        // and fails when its halves are converted. The type of the message is checked, not its
        // words.
        h.ui.QueueInput("x-y");
        h.Trigger("aLineRange");
        QCOMPARE(h.ui.messages.size(), size_t(1));
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
    }

    void locatingPastTheEndSaysTheLineCannotBeFound() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(4)), false));
        h.Trigger("anext");
        QCOMPARE(h.EditorText(), std::string("L4"));
        // The search runs off the end of a four-line file. The message appears and the block shown
        // before it stays.
        h.Window().GotoLineNumber("50");
        QCOMPARE(h.MessageTexts(), QStringList{"Line could not be found."});
        QCOMPARE(h.EditorText(), std::string("L4"));
    }
};

QTEST_MAIN(BlockNavigationTest)
#include "block_navigation_test.moc"
