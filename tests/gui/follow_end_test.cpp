// View > Follow End of File on a log being written: appended lines shown in the last block,
// the next block once it is full, and a replaced file turning it off with the bar.
#include <QAction>
#include <QTest>
#include <fstream>

#include "app/changed_on_disk_bar.h"
#include "app/command_registry.h"
#include "app/follow_end.h"
#include "app/status_panels.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"

using quodex::testing::Harness;

namespace {

void Append(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
}

}  // namespace

class FollowEndTest : public QObject {
    Q_OBJECT
  private slots:
    void AppendedLinesAreShownAtTheEnd() {
        Harness h(Harness::Blocks(3));
        const std::string path = h.MakeFile("app.log", Harness::Numbered(5));
        QVERIFY(h.Window().OpenDocument(path, false));
        auto& follow = *h.Window().findChild<quodex::gui::FollowEnd*>("followEnd");
        QAction* toggle = h.Window().Commands().Action("aFollowEnd");
        QVERIFY(!toggle->isChecked());
        Append(path, "L6\r\n");
        follow.FollowNow();  // off: nothing moves
        QCOMPARE(h.ShownBlock(), (std::pair<long long, int>(1, 3)));

        h.Trigger("anext");
        toggle->trigger();
        QVERIFY(toggle->isChecked());
        QCOMPARE(h.EditorText(), std::string("L4\r\nL5\r\nL6"));
        Append(path, "L7\r\nL8\r\n");
        follow.FollowNow();
        QCOMPARE(h.EditorText(), std::string("L7\r\nL8"));
        QCOMPARE(h.ShownBlock().first, 7LL);
        QCOMPARE(h.Editor().CaretLine(), 1);
        // The count of the file's lines goes on with it.
        QTRY_COMPARE(h.Window().Status().FilePositionText(), QString("Line 8 of 8 (100%)"));

        // Replaced by another file: following stops, the bar tells.
        quodex::testing::WriteFile(path, "new\r\n");
        follow.FollowNow();
        QVERIFY(!toggle->isChecked());
        QCOMPARE(h.Window().ChangedOnDisk().Text(), QString("app.log changed on disk."));
    }
};

QTEST_MAIN(FollowEndTest)
#include "follow_end_test.moc"
