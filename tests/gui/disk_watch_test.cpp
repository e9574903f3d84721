// A document's file changed by another program: the bar above the editor, Reload at the same
// file line, Ignore, a deleted file, and a growing log left alone.
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "app/changed_on_disk_bar.h"
#include "app/disk_watch.h"
#include "app/documents.h"
#include "app/text_file.h"
#include "editor/text_editor.h"
#include "engine/document_record.h"
#include "gui_fixture.h"

using quodex::testing::Harness;

namespace {

// Tests call CheckNow on this object themselves and read the bar right after, so none of them
// waits for a timer or a file notification.
quodex::gui::DiskWatch& Watch(Harness& h) {
    return *h.Window().findChild<quodex::gui::DiskWatch*>("diskWatch");
}

// An empty string stands for "nothing to report"; the tests compare with QString() to show that
// the bar stayed quiet or was cleared.
QString Bar(Harness& h) {
    return h.Window().ChangedOnDisk().Text();
}

}  // namespace

class DiskWatchTest : public QObject {
    Q_OBJECT
  private slots:
    void AChangedFileIsToldAndReloadedAtTheSameLine() {
        Harness h(Harness::Blocks(2));
        const std::string path = h.MakeFile("f.txt", Harness::Numbered(6));
        QVERIFY(h.Window().OpenDocument(path, false));
        h.Trigger("anext");
        h.Editor().setCursorPosition(1, 0);  // file line 4
        Watch(h).CheckNow();
        QCOMPARE(Bar(h), QString());

        quodex::testing::WriteFile(path, Harness::Numbered(8, 11));
        Watch(h).CheckNow();
        QCOMPARE(Bar(h), QString("f.txt changed on disk."));
        QVERIFY(h.Window().ChangedOnDisk().ReloadButton().isVisibleTo(&h.Window()));
        h.Window().ChangedOnDisk().ReloadButton().click();
        QCOMPARE(Bar(h), QString());
        // The block that starts at file line 4, now the new file's fourth line.
        QCOMPARE(h.ShownBlock().first, 4LL);
        QCOMPARE(h.EditorText().substr(0, 5), std::string("L14\r\n"));
        // Reload must also take the new file as the known state, or this check would report the
        // same change again.
        Watch(h).CheckNow();
        QCOMPARE(Bar(h), QString());
    }

    void UnsavedChangesAreSaidAndReloadAsksFirst() {
        Harness h;
        const std::string path = h.MakeFile("s.txt", "one\r\n");
        QVERIFY(h.Window().OpenDocument(path, false));
        h.Type("x");
        const std::string typed = h.EditorText();
        quodex::testing::WriteFile(path, "other text\r\n");
        Watch(h).CheckNow();
        QCOMPARE(Bar(h), QString("s.txt changed on disk. Your changes here are not saved."));
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        h.ui.QueueAnswer(quodex::Answer::No);
        h.Window().ChangedOnDisk().ReloadButton().click();
        QCOMPARE(h.MessageTexts().back(), QString("Discard your changes and reload?"));
        QCOMPARE(h.EditorText(), typed);
        // After No the notice is still up, so the same button can be clicked again.
        h.ui.QueueAnswer(quodex::Answer::Yes);
        h.Window().ChangedOnDisk().ReloadButton().click();
        QCOMPARE(h.EditorText().substr(0, 10), std::string("other text"));
        QCOMPARE(Bar(h), QString());
    }

    void IgnoreHoldsUntilTheFileChangesAgain() {
        Harness h;
        const std::string path = h.MakeFile("i.txt", "one\r\n");
        QVERIFY(h.Window().OpenDocument(path, false));
        // The three contents are 5, 9 and 19 bytes long, so each write changes the size as well as
        // the text.
        quodex::testing::WriteFile(path, "two two\r\n");
        Watch(h).CheckNow();
        h.Window().ChangedOnDisk().IgnoreButton().click();
        QCOMPARE(Bar(h), QString());
        // Nothing was written since Ignore: a check of the same version must not bring the notice
        // back.
        Watch(h).CheckNow();
        QCOMPARE(Bar(h), QString());
        quodex::testing::WriteFile(path, "three three three\r\n");
        Watch(h).CheckNow();
        QCOMPARE(Bar(h), QString("i.txt changed on disk."));
    }

    void AGrowingLogIsLeftAloneAndADeletedFileIsSaid() {
        Harness h;
        const std::string path = h.MakeFile("g.log", "first\r\n");
        QVERIFY(h.Window().OpenDocument(path, false));
        {
            // The inner scope closes the stream, so the appended line is in the file before the
            // check; the first 7 bytes stay as they were.
            std::ofstream out(path, std::ios::binary | std::ios::app);
            out << "second\r\n";
        }
        Watch(h).CheckNow();
        QCOMPARE(Bar(h), QString());
        std::remove(path.c_str());
        Watch(h).CheckNow();
        QCOMPARE(Bar(h), QString("g.log was deleted or moved."));
        // A deleted file leaves nothing to reload, so the notice comes without that button.
        QVERIFY(!h.Window().ChangedOnDisk().ReloadButton().isVisibleTo(&h.Window()));
    }

    void SaveWritesADeletedFileAgainWhereItWas() {
        Harness h(Harness::Blocks(2));
        const std::string path = h.MakeFile("d.txt", Harness::Numbered(5));
        QVERIFY(h.Window().OpenDocument(path, true));
        h.Type("x");
        std::remove(path.c_str());
        Watch(h).CheckNow();
        QCOMPARE(Bar(h), QString("d.txt was deleted or moved."));
        h.Trigger("ASave");
        // The editor shows a block of two lines, yet all five must be written, though the path no
        // longer led to a file when the save began.
        QCOMPARE(quodex::testing::ReadFile(path), "x" + Harness::Numbered(5));
    }
};

QTEST_MAIN(DiskWatchTest)
#include "disk_watch_test.moc"
