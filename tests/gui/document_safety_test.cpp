// What keeps a user's work and files safe in the window: edits made in read mode are not lost
// without a word, one file never opens in two tabs, and the status bar counts lines of the file.
#include <unistd.h>

#include <QTest>

#include "app/status_panels.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"

using quodex::Answer;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

class DocumentSafetyTest : public QObject {
    Q_OBJECT
  private slots:
    // Close, Close All and Exit ask before a changed read-mode document goes; No keeps it.
    void closingAChangedReadModeDocumentAsks_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Close") << "aclosefile";
        QTest::newRow("Close All") << "acloseall";
        QTest::newRow("Exit") << "aexit";
    }
    void closingAChangedReadModeDocumentAsks() {
        QFETCH(QString, command);
        Harness h(Harness::Blocks(5));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(20)), false));
        h.Type("x");
        QVERIFY(h.Docs().Current()->IsChanged());

        h.ui.QueueAnswer(Answer::No);
        h.Trigger(command.toLatin1().constData());
        QCOMPARE(h.MessageTexts(), QStringList{quodex::gui::kMsgReadModeNotSaved});
        QCOMPARE(h.ui.messages[0].buttons, quodex::MessageButtons::YesNo);
        QCOMPARE(h.Docs().Count(), 1);
        QVERIFY(h.Docs().Current()->IsChanged());

        // Yes lets it go, and the file is as it was.
        h.ui.Clear();
        h.ui.QueueAnswer(Answer::Yes);
        h.Trigger(command.toLatin1().constData());
        QCOMPARE(h.MessageTexts(), QStringList{quodex::gui::kMsgReadModeNotSaved});
        QVERIFY(h.Docs().Count() == 0 || h.Docs().Current()->IsNewFile());
        QCOMPARE(ReadFile(h.dir / "big.log"), Harness::Numbered(20));
    }

    // A user who started reading can start editing where they are: the same tab, the same file
    // line, edit mode, and a save that writes the file.
    void switchToEditModeReopensAtTheCaretsLine() {
        Harness h(Harness::Blocks(5));
        const std::string path = h.MakeFile("big.log", Harness::Numbered(20));
        QVERIFY(h.Docs().OpenDocument(path, false));
        h.Trigger("anext");
        h.Trigger("anext");
        h.Key(Qt::Key_Down);
        h.Key(Qt::Key_Down);  // file line 13
        QCOMPARE(h.Window().Status().PositionText(), QString("13 : 1"));

        h.Trigger("aSwitchEditMode");
        QVERIFY(h.ui.messages.empty());
        QCOMPARE(h.Docs().Count(), 1);
        QVERIFY(h.Docs().Current()->EditMode());
        QCOMPARE(h.ShownBlock().first, 13LL);
        QCOMPARE(h.Window().Status().PositionText(), QString("13 : 1"));
        h.Type("y");
        h.Trigger("ASave");
        std::string expected = Harness::Numbered(12) + "yL13\r\n" + Harness::Numbered(7, 14);
        QCOMPARE(ReadFile(path), expected);
    }

    void switchToEditModeAsksBeforeDroppingReadModeEdits() {
        Harness h(Harness::Blocks(5));
        const std::string path = h.MakeFile("big.log", Harness::Numbered(20));
        QVERIFY(h.Docs().OpenDocument(path, false));
        h.Type("x");
        h.ui.QueueAnswer(Answer::No);
        h.Trigger("aSwitchEditMode");
        QCOMPARE(h.MessageTexts(), QStringList{quodex::gui::kMsgSwitchLosesEdits});
        QVERIFY(!h.Docs().Current()->EditMode());
        QCOMPARE(h.EditorText().substr(0, 3), std::string("xL1"));

        h.ui.QueueAnswer(Answer::Yes);
        h.Trigger("aSwitchEditMode");
        QVERIFY(h.Docs().Current()->EditMode());
        QVERIFY(!h.Docs().Current()->IsChanged());
        QCOMPARE(h.EditorText().substr(0, 3), std::string("L1\r"));
    }

    // A relative name, a "..", and a symbolic link all name the file already open: its tab is
    // selected, no second tab writes the same file, and the name kept is the absolute one.
    void oneFileOpensInOneTabWhateverItsName() {
        Harness h;
        const std::string path = h.MakeFile("a.txt", "one\r\n");
        QCOMPARE(::symlink(path.c_str(), (h.dir / "link.txt").c_str()), 0);
        const std::string before = QDir::currentPath().toStdString();
        QVERIFY(QDir::setCurrent(QString::fromStdString(h.dir.Path())));
        QVERIFY(h.Docs().OpenDocument("a.txt", true));
        QCOMPARE(h.Docs().Current()->Filename(), path);
        for (const char* other : {"./a.txt", "../", "link.txt"}) {
            std::string name = other;
            if (name == "../") {
                const std::string folder = h.dir.Path().substr(0, h.dir.Path().size() - 1);
                name = "../" + folder.substr(folder.rfind('/') + 1) + "/a.txt";
            }
            QVERIFY2(!h.Docs().OpenDocument(name, true), name.c_str());
            QCOMPARE(h.Docs().Count(), 1);
        }
        QDir::setCurrent(QString::fromStdString(before));
    }

    void theStatusBarShowsFileLines() {
        Harness h(Harness::Blocks(5));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(20)), false));
        QCOMPARE(h.Window().Status().PositionText(), QString("1 : 1"));
        h.Trigger("anext");
        QCOMPARE(h.Window().Status().PositionText(), QString("6 : 1"));
        h.Key(Qt::Key_Down);
        h.Key(Qt::Key_End);
        QCOMPARE(h.Window().Status().PositionText(), QString("7 : 3"));
    }
};

QTEST_MAIN(DocumentSafetyTest)
#include "document_safety_test.moc"
