// Tools > Keystroke Marcos on the real editor: record, stop, save, open in another window,
// play back once per line as one undo step, Cancel part-way, and a count that is no number.
#include <QAction>
#include <QTest>

#include "app/command_registry.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "macros/keystroke_macro_file.h"

using quodex::testing::Harness;

// These tests drive the macro commands through a real editor window, with each dialog answered in
// advance through the harness. One test records a macro in a first window, carries the saved text
// over to a second one and plays it there to the end, cancelled part-way, and with a bad count.
// The other opens a file that holds no macro. Dialog answers are taken when a command runs, so
// they must be queued before the matching Trigger.
class KeystrokeMacrosTest : public QObject {
    Q_OBJECT
  private slots:
    void RecordSaveOpenAndPlayPerLine() {
        // Declared outside the block because the first harness is gone by the time the second
        // window needs the macro's text.
        std::string recorded;
        {
            Harness h;
            QVERIFY(h.Window().OpenDocument(h.MakeFile("r.txt", "one\r\ntwo\r\n"), false));
            QAction* play = h.Window().Commands().Action("aKMPlay");
            QVERIFY(!play->isEnabled());
            QVERIFY(!h.Window().Commands().Action("AKMStop")->isEnabled());
            h.Trigger("aKMRec");
            QVERIFY(!h.Window().Commands().Action("aKMRec")->isEnabled());
            // Home and Down are what make the macro work once per line. After "x" the caret is in
            // column 1, and Down keeps it there on the next line, so without Home the second line
            // would become "Lx2" and not "xL2".
            h.Key(Qt::Key_Home);
            h.Type("x");
            h.Key(Qt::Key_Down);
            h.Trigger("AKMStop");
            QVERIFY(play->isEnabled());
            QCOMPARE(h.EditorText(), std::string("xone\r\ntwo"));
            const std::string saved = h.dir / "line.emc";
            h.dialogs.saves.push_back(saved);
            h.Trigger("aKMSave");
            QCOMPARE(h.dialogs.titles.back(), std::string("Save Macro"));
            recorded = quodex::testing::ReadFile(saved);
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this is a starts-with test on the header line.
            QVERIFY(recorded.rfind(std::string(quodex::kKeystrokeMacroHeader) + "\n", 0) == 0);
        }

        Harness h;
        QVERIFY(h.Window().OpenDocument(h.MakeFile("p.txt", Harness::Numbered(5)), false));
        h.dialogs.opens.push_back({h.MakeFile("line.emc", recorded)});
        h.Trigger("aKMOpen");
        QCOMPARE(h.dialogs.titles.back(), std::string("Open Macro"));
        QVERIFY(h.Window().Commands().Action("aKMPlayPerLine")->isEnabled());
        h.Trigger("aKMPlayPerLine");
        // The box is logged as title, prompt and proposed value. No input is queued for this run,
        // so the proposed 5 stands, and the five-line text gets five playbacks.
        QCOMPARE(h.ui.inputBoxes.back(), std::string("Play macro multiple times|Enter the "
                                                     "number time you want to play the macro|5"));
        QCOMPARE(h.EditorText(), std::string("xL1\r\nxL2\r\nxL3\r\nxL4\r\nxL5"));
        QCOMPARE(h.ui.progressTitles.back(), std::string("Playing macro for each line"));
        QCOMPARE(h.ui.progress.front().status, std::string("Currently processing line 1"));
        QVERIFY(h.Editor().isVisible());
        // The whole run is one undo step.
        h.Editor().undo();
        QCOMPARE(h.EditorText(), std::string("L1\r\nL2\r\nL3\r\nL4\r\nL5"));

        // Cancel seen at the first redraw: the playback after it is the last.
        h.Editor().setCursorPosition(0, 0);
        h.ui.CancelAtProgress(1);
        h.ui.QueueInput(std::string("5"));
        h.Trigger("aKMPlayPerLine");
        // Five playbacks were asked for. The cancel comes with the first progress update, L2 still
        // gets its "x", and L3 to L5 stay as they were.
        QCOMPARE(h.EditorText(), std::string("xL1\r\nxL2\r\nL3\r\nL4\r\nL5"));

        h.ui.QueueInput(std::string("many"));
        h.Trigger("aKMPlayPerLine");
        QCOMPARE(h.MessageTexts().back(), QString("'many' is not a valid integer value"));
        // The bad count stops the command before any playback, so the text is still what the
        // cancelled run left.
        QCOMPARE(h.EditorText(), std::string("xL1\r\nxL2\r\nL3\r\nL4\r\nL5"));
    }

    void AFileThatIsNoMacroIsToldWithItsPathAndReplacesNothing() {
        Harness h;
        const std::string notes = h.MakeFile("notes.emc", "not a macro\n");
        h.dialogs.opens.push_back({notes});
        h.Trigger("aKMOpen");
        QCOMPARE(h.MessageTexts().back(),
                 QString::fromStdString(notes + " is not a keystroke macro file"));
        QVERIFY(!h.Window().Commands().Action("aKMPlay")->isEnabled());
        // Cancelled, Open still enables playback (of the empty macro).
        h.Trigger("aKMOpen");
        QVERIFY(h.Window().Commands().Action("aKMPlay")->isEnabled());
    }
};

QTEST_MAIN(KeystrokeMacrosTest)
#include "keystroke_macros_test.moc"
