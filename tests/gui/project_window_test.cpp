// Project groups on the real window: the project window docked by the "&Project" commands,
// additions to the selected project or folder, saving and opening group files with the recent
// projects list, and opening a file with a double-click.
#include <sys/stat.h>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "app/side_panel.h"
#include "gui_fixture.h"
#include "projects/project_window.h"

namespace cmd = quodex::gui::cmd;
using quodex::gui::ProjectWindow;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

ProjectWindow& WindowOf(Harness& h) {
    auto* window = h.Window().findChild<ProjectWindow*>("TfProject");
    if (!window)
        qFatal("no project window");
    return *window;
}

QTreeWidgetItem* Node(ProjectWindow& w, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        w.Tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

QStringList Children(QTreeWidgetItem* node) {
    QStringList names;
    for (int i = 0; node && i < node->childCount(); ++i)
        names << node->child(i)->text(0);
    return names;
}

QStringList RecentCaptions(Harness& h) {
    QStringList captions;
    for (QAction* item : h.Window().Commands().FindMenu("&File/Recent Projects")->actions())
        captions << item->text();
    return captions;
}

}  // namespace

class ProjectWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void AdditionsGoToTheSelectedProjectOrFolder() {
        Harness h;
        h.ui.QueueInput(std::string("Docs"));
        h.Trigger(cmd::kAddProject);
        ProjectWindow& w = WindowOf(h);
        QVERIFY(w.isVisible());
        QVERIFY(h.Window().Commands().Action(cmd::kProjectWindow)->isChecked());
        QCOMPARE(h.ui.inputBoxes.back(), std::string("Add Project|Enter Project Name:|"));
        QVERIFY(Node(w, "Docs"));

        // The root selected: nothing is added.
        w.Tree().setCurrentItem(w.Tree().topLevelItem(0));
        h.dialogs.opens.push_back({h.MakeFile("x.txt", "x")});
        h.Trigger(cmd::kProjectAddFile);
        QCOMPARE(h.MessageTexts().back(), QString("You must select a project first."));
        QCOMPARE(Children(Node(w, "Docs")), QStringList());
        h.dialogs.opens.clear();

        // A folder by its last name, then every open document into it.
        w.Tree().setCurrentItem(Node(w, "Docs"));
        h.dialogs.folders.push_back(h.dir / "notes/");
        h.Trigger(cmd::kProjectAddFolder);
        QCOMPARE(h.dialogs.titles.back(), std::string("Select Folder"));
        QVERIFY(Node(w, "notes"));
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            QVERIFY(h.Window().OpenDocument(h.MakeFile(name, "text\r\n"), false));
        w.Tree().setCurrentItem(Node(w, "notes"));
        h.Trigger(cmd::kAddOpenFiles);
        QCOMPARE(Children(Node(w, "notes")), QStringList({"a.txt", "b.txt", "c.txt"}));
        // The same file again is refused; the tree keeps its state.
        w.Tree().setCurrentItem(Node(w, "b.txt"));
        h.Trigger(cmd::kAddCurrentFile);
        QCOMPARE(h.MessageTexts().back(), QString("File Already Exists"));
        QCOMPARE(Children(Node(w, "notes")), QStringList({"a.txt", "b.txt", "c.txt"}));

        // Folders come before files; a double-click opens a file.
        w.Tree().setCurrentItem(Node(w, "Docs"));
        h.dialogs.opens.push_back({h.dir / "x.txt"});
        h.Trigger(cmd::kProjectAddFile);
        h.dialogs.folders.push_back(h.dir / "later");
        w.Tree().setCurrentItem(Node(w, "Docs"));
        h.Trigger(cmd::kProjectAddFolder);
        QCOMPARE(Children(Node(w, "Docs")), QStringList({"notes", "later", "x.txt"}));
        QTreeWidgetItem* x = Node(w, "x.txt");
        emit w.Tree().itemDoubleClicked(x, 0);
        QCOMPARE(h.Docs().Current()->Filename(), h.dir / "x.txt");

        // Delete takes the selected item out; on a project, the whole project.
        w.Tree().setCurrentItem(Node(w, "b.txt"));
        h.Trigger(cmd::kProjectDelete);
        QCOMPARE(Children(Node(w, "notes")), QStringList({"a.txt", "c.txt"}));
        w.Tree().setCurrentItem(Node(w, "Docs"));
        h.Trigger(cmd::kProjectDelete);
        QCOMPARE(w.Group().ProjectCount(), 0);

        // Project Window closes the panel, and opens it again.
        h.Trigger(cmd::kProjectWindow);
        QVERIFY(!w.isVisible());
        QVERIFY(!h.Window().Commands().Action(cmd::kProjectWindow)->isChecked());
    }

    void GroupFilesAreSavedOpenedAndRemembered() {
        Harness h;
        ProjectWindow& w = WindowOf(h);
        h.ui.QueueInput(std::string("P"));
        h.Trigger(cmd::kAddProject);
        const std::string first = h.dir / "first.hwp";
        h.dialogs.saves.push_back(first);
        w.Command("pSave")->trigger();
        QVERIFY(FileExists(first));
        const std::string list = h.home->Path() + "recprojs.lst";
        QCOMPARE(ReadFile(list), first + "\r\n");
        struct stat before {};
        ::stat(list.c_str(), &before);
        QTest::qWait(20);
        w.Command("pSave")->trigger();
        struct stat after {};
        ::stat(list.c_str(), &after);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

        // Eleven groups opened: ten kept, the first gone; one opened again moves to the top.
        std::vector<std::string> groups;
        for (int i = 0; i < 11; ++i) {
            const std::string path = h.dir / ("my-groups-" + std::to_string(i) + ".hwp");
            std::filesystem::copy_file(first, path);
            groups.push_back(path);
            h.dialogs.opens.push_back({path});
            h.Trigger(cmd::kOpenProjectGroup);
        }
        QStringList captions = RecentCaptions(h);
        QCOMPARE(captions.size(), 10);
        QCOMPARE(captions.front(), QString::fromStdString("0 - " + groups[10]));
        QVERIFY(!captions.join("\n").contains(QString::fromStdString(first)));
        // The caption's path holds "-": only the first one separates it from the number.
        h.Window().Commands().FindMenu("&File/Recent Projects")->actions().at(2)->trigger();
        QCOMPARE(w.FileName(), groups[8]);
        captions = RecentCaptions(h);
        QCOMPARE(captions.size(), 10);
        QCOMPARE(captions.front(), QString::fromStdString("0 - " + groups[8]));
        QCOMPARE(captions.filter(QString::fromStdString(groups[8])).size(), 1);

        // A group file opened as a file goes to the project window; one that is no group
        // opens as text, and the group shown stays.
        h.Trigger(cmd::kProjectWindow);
        QVERIFY(!w.isVisible());
        QVERIFY(!h.Window().OpenDocument(groups[3], false));
        QVERIFY(w.isVisible());
        QCOMPARE(w.FileName(), groups[3]);
        QVERIFY(h.Window().OpenDocument(h.MakeFile("notes.hwp", "plain notes\r\n"), false));
        QCOMPARE(h.EditorText(), std::string("plain notes"));
        QCOMPARE(w.FileName(), groups[3]);
        captions = RecentCaptions(h);

        // A file that is no group leaves an empty tree and the list as it was.
        h.dialogs.opens.push_back({h.MakeFile("broken.hwp", "not xml")});
        h.Trigger(cmd::kOpenProjectGroup);
        QCOMPARE(w.Group().ProjectCount(), 0);
        QCOMPARE(RecentCaptions(h), captions);
    }

    void ProjectFromFolderNeedsAProjectName() {
        Harness h;
        ProjectWindow& w = WindowOf(h);
        std::filesystem::create_directories(h.dir / "tree/sub");
        h.MakeFile("tree/sub/deep.txt", "");
        h.dialogs.folders.push_back(h.dir / "tree");
        h.Trigger(cmd::kScanAddFolders);
        QCOMPARE(w.Group().ProjectCount(), 0);
        h.dialogs.folders.push_back(h.dir / "tree");
        h.ui.QueueInput(std::string("Tree"));
        h.Trigger(cmd::kScanAddFolders);
        QCOMPARE(Children(Node(w, "Tree")), QStringList({"sub"}));
        QCOMPARE(Children(Node(w, "sub")), QStringList({"deep.txt"}));
    }
};

QTEST_MAIN(ProjectWindowTest)
#include "project_window_test.moc"
