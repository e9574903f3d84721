// Random sequences of commands, keys and answers over a few small and large documents: the tab
// strip, the current document and the editor's text must agree after every step.
#include <QTest>
#include <random>

#include "app/document_tabs.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"

using quodex::testing::Harness;

// Twenty runs of 60 steps, each in a fresh window. The generator is seeded with the run's number
// and gives the same sequence each time, so the seed and step in a failure message are enough to
// repeat it.
class RandomCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void tabsDocumentAndEditorStayConsistent() {
        const char* commands[] = {"anext",      "aprior",        "aclosefile",    "aFileNew",
                                  "anexttab",   "apretab",       "acloseall",     "asaveall",
                                  "awordwrap",  "aSetBookmark1", "aEditUndo",     "ASave",
                                  "aSaveClose", "aEditRedo",     "aGotoBookmark1"};
        const int commandCount = static_cast<int>(std::size(commands));
        for (int seed = 0; seed < 20; ++seed) {
            Harness h(Harness::Blocks(3));
            const std::vector<std::string> files{h.MakeFile("a.log", Harness::Numbered(10)),
                                                 h.MakeFile("b.log", Harness::Numbered(4)),
                                                 h.MakeFile("c.log", "")};
            std::mt19937 random(seed);
            for (int step = 0; step < 60; ++step) {
                // There are 15 commands and five other actions, so each pick from 0 to 19 is about
                // equally likely.
                const int pick = static_cast<int>(random() % (commandCount + 5));
                if (pick < commandCount) {
                    // The answer is queued before the command runs, whether or not the command
                    // will ask.
                    h.ui.QueueAnswer(random() % 2 ? quodex::Answer::Yes : quodex::Answer::No);
                    h.Trigger(commands[pick]);
                } else if (pick == commandCount) {
                    h.Docs().OpenDocument(files[random() % files.size()], random() % 2);
                } else if (pick == commandCount + 1) {
                    h.Type("xy");
                } else if (pick == commandCount + 2) {
                    h.Key(random() % 2 ? Qt::Key_Down : Qt::Key_Up);
                } else if (pick == commandCount + 3) {
                    // Numbers from 0 to 11 also go past both ends of the short documents.
                    h.Window().GotoLineNumber(std::to_string(random() % 12));
                } else {
                    h.Key(Qt::Key_Return);
                }
                const QByteArray where = QString("seed %1 step %2").arg(seed).arg(step).toUtf8();
                // Closing commands may empty the strip, but a document must be there afterwards,
                // which the checks below rely on.
                QVERIFY2(h.Docs().Count() >= 1, where);
                QVERIFY2(h.Window().Tabs().count() == h.Docs().Count(), where);
                QVERIFY2(h.Window().Tabs().currentIndex() == h.Docs().CurrentIndex(), where);
                // The document's lines can lag behind the editor, so they are brought up to date
                // before the two texts are compared.
                h.Docs().SyncDocumentText();
                QVERIFY2(h.EditorText() == h.Docs().Current()->Lines().JoinedText(), where);
            }
        }
    }
};

QTEST_MAIN(RandomCommandsTest)
#include "random_commands_test.moc"
