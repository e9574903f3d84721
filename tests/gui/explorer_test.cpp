// View > "Explorer Window" on the real window: docked in the side panel and closed again, New
// File that never replaces a file, Delete by the pane that had the focus, and files dragged
// from its list onto the editor.
#include <QAction>
#include <QFileSystemModel>
#include <QListView>
#include <QMimeData>
#include <QSplitter>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/side_panel.h"
#include "editor/text_editor.h"
#include "explorer/explorer_window.h"
#include "gui_fixture.h"

using quodex::gui::ExplorerWindow;
using quodex::gui::SidePanel;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// The command is a toggle, so this may run just once for each harness, while the window is still
// closed; a second call would close it. Since a reference can't say "not found", a missing window
// ends the run.
ExplorerWindow& Docked(Harness& h) {
    h.Trigger(quodex::gui::cmd::kExplorerWindow);
    auto* explorer = h.Window().findChild<ExplorerWindow*>("Tfexplorer");
    if (!explorer)
        qFatal("no explorer window");
    return *explorer;
}

// Drops one trailing slash, so "/tmp/x/" becomes "/tmp/x", the form in which SelectedFolder()
// gives a folder back.
QString Folder(const std::string& path) {
    QString folder = QString::fromStdString(path);
    if (folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

// Selects name in the file list once the model has listed it.
bool SelectFile(ExplorerWindow& e, const QString& path) {
    QModelIndex index;
    // QFileSystemModel reads folders in the background, so the index is asked for again on each
    // poll; one taken too early may be invalid. After three seconds the caller gets false and
    // nothing is selected.
    if (!QTest::qWaitFor(
            [&] {
                index = e.FileModel().index(path);
                return index.isValid() && e.FileModel().fileInfo(index).exists();
            },
            3000))
        return false;
    e.Files().setCurrentIndex(index);
    // Clears the earlier selection, so that a following command acts on this one file.
    e.Files().selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    return true;
}

}  // namespace

// Each slot builds its own Harness, so no window, queued answer or temporary folder carries over
// from one test to the next.
class ExplorerTest : public QObject {
    Q_OBJECT
  private slots:
    void DocksInTheSidePanelAndClosesAgain() {
        Harness h;
        auto* side = h.Window().findChild<SidePanel*>("pSide");
        QVERIFY(side && !side->IsOpen());
        // The closed panel is still one pixel wide, so the width alone doesn't tell whether it is
        // open.
        QCOMPARE(side->width(), 1);
        ExplorerWindow& e = Docked(h);
        QVERIFY(side->IsOpen());
        QVERIFY(e.isVisible());
        QCOMPARE(e.windowTitle(), QString("Explorer"));
        QVERIFY(h.Window().Commands().Action(quodex::gui::cmd::kExplorerWindow)->isChecked());
        QTRY_VERIFY(side->width() > 100);
        // The window fills the panel.
        QTRY_COMPARE(e.size(), side->size());
        // The same command closes the window. The explorer is only hidden by it, which is why e
        // can still be asked for its visibility below.
        h.Trigger(quodex::gui::cmd::kExplorerWindow);
        QVERIFY(!side->IsOpen());
        QVERIFY(!e.isVisible());
        QVERIFY(!h.Window().Commands().Action(quodex::gui::cmd::kExplorerWindow)->isChecked());
    }

    void NewFileOpensItAndNeverReplacesAFile() {
        Harness h;
        ExplorerWindow& e = Docked(h);
        const QString folder = Folder(h.dir.Path());
        e.SelectFolder(folder);
        QCOMPARE(e.SelectedFolder(), folder);
        // The input box is answered from the queue while trigger() runs, so the name has to be
        // queued first.
        h.ui.QueueInput(std::string("fresh.txt"));
        e.Command("aNewFile")->trigger();
        QCOMPARE(h.ui.inputBoxes.back(), std::string("New File|Enter Filename:|"));
        QVERIFY(FileExists(h.dir / "fresh.txt"));
        QCOMPARE(h.Docs().Current()->Filename(), h.dir / "fresh.txt");

        // Made straight in the selected folder, so that the next New File meets a name already
        // taken.
        h.MakeFile("kept.txt", "precious");
        h.ui.QueueInput(std::string("kept.txt"));
        e.Command("aNewFile")->trigger();
        QCOMPARE(h.MessageTexts().back(),
                 QString::fromStdString(h.dir / "kept.txt" + ": File exists"));
        QCOMPARE(ReadFile(h.dir / "kept.txt"), std::string("precious"));
        // A name that climbs out of the selected folder would land beside the temporary folder; no
        // file may appear there.
        h.ui.QueueInput(std::string("../escape.txt"));
        e.Command("aNewFile")->trigger();
        QVERIFY(!FileExists(h.dir / "../escape.txt"));
    }

    void DeleteActsOnThePaneThatHadTheFocus() {
        Harness h;
        ExplorerWindow& e = Docked(h);
        std::filesystem::create_directories(h.dir / "full/inner");
        const QString folder = Folder(h.dir.Path());
        e.SelectFolder(folder);
        // Before either pane had the focus, nothing happens.
        e.Command("aDelete")->trigger();
        QVERIFY(h.ui.messages.empty());

        // A folder that holds anything is refused with the system's reason; its parent stays
        // selected.
        QTRY_VERIFY(e.FileModel().index(folder).isValid());
        e.SelectFolder(folder + "/full");
        QCOMPARE(e.SelectedFolder(), folder + "/full");
        e.Folders().setFocus();
        // The focus change is waited for, because Delete chooses between folder and file by the
        // pane recorded here.
        QTRY_COMPARE(e.FocusPane(), QString("Folders"));
        e.Command("aDelete")->trigger();
        // No answer was queued, and the second text shows that the removal was tried all the same:
        // the harness's own answer counts as consent here.
        QCOMPARE(h.MessageTexts(),
                 QStringList({QString::fromStdString("Are you sure you want to remove folder, " +
                                                     h.dir / "full?"),
                              QString::fromStdString(h.dir / "full: Directory not empty")}));
        QCOMPARE(e.SelectedFolder(), folder);
        QVERIFY(FileExists(h.dir / "full/inner"));

        // A file, asked first; No keeps it.
        const std::string file = h.MakeFile("gone.txt", "x");
        // The refused removal left the parent selected, so the list shows the folder that holds
        // gone.txt.
        QVERIFY(SelectFile(e, QString::fromStdString(file)));
        e.Files().setFocus();
        QTRY_COMPARE(e.FocusPane(), QString("Files"));
        h.ui.QueueAnswer(quodex::Answer::No);
        e.Command("aDelete")->trigger();
        QVERIFY(FileExists(file));
        // The file is still selected after the No, so the same command asks about it again.
        h.ui.QueueAnswer(quodex::Answer::Yes);
        e.Command("aDelete")->trigger();
        QCOMPARE(h.MessageTexts().back(),
                 QString::fromStdString("Are you sure you want to delete file, " + file + "?"));
        QVERIFY(!FileExists(file));
    }

    void FilesDraggedFromTheListOpenInTheEditor() {
        Harness h;
        ExplorerWindow& e = Docked(h);
        const std::string first = h.MakeFile("one.txt", "first\r\n");
        const std::string second = h.MakeFile("two.txt", "second\r\n");
        e.SelectFolder(Folder(h.dir.Path()));
        // These two calls serve as the wait until the model has listed both files. The second
        // replaces the first's selection, so the dragged indexes are built by hand.
        QVERIFY(SelectFile(e, QString::fromStdString(first)));
        QVERIFY(SelectFile(e, QString::fromStdString(second)));
        const QModelIndexList dragged{e.FileModel().index(QString::fromStdString(first)),
                                      e.FileModel().index(QString::fromStdString(second))};
        // mimeData() hands its result to the caller. The events below keep only a plain pointer to
        // it, so it must outlive both.
        std::unique_ptr<QMimeData> mime(e.FileModel().mimeData(dragged));
        QVERIFY(mime && mime->hasUrls());
        QWidget* target = h.Editor().viewport();
        const QPoint at = target->rect().center();
        // As in a real drag, the enter event comes before the drop and has to be accepted. It goes
        // to the viewport, the widget that gets a scroll area's drag events.
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        h.ui.QueueAnswer(quodex::Answer::Yes);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(h.MessageTexts().back(), QString("Do you wish to open all files?"));
        QCOMPARE(h.Docs().Count(), 2);
        // The tabs follow the order of the dragged indexes.
        QCOMPARE(h.TabText(0).trimmed(), QString("one.txt"));
        QCOMPARE(h.TabText(1).trimmed(), QString("two.txt"));
    }
};

QTEST_MAIN(ExplorerTest)
#include "explorer_test.moc"
