// Tools > Code Repository and Tools > Macro Repository on the real window: catalogs and pieces
// made, renamed and deleted through the window's commands, pieces inserted with their tags
// asked for, and keystroke macros captured and played from the catalog.
#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "app/command_ids.h"
#include "app/command_registry.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "repository/repository_window.h"
#include "repository/text_entry_dialog.h"

using quodex::gui::RepositoryWindow;
using quodex::gui::TextEntryDialog;
using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// Triggers the menu command and finds the window among the main window's children. The code and
// macro windows share one class, so the object name tells them apart. qFatal ends the program, so
// the reference returned is not null. The main window owns the object.
RepositoryWindow& Shown(Harness& h, const char* command, const char* name) {
    h.Trigger(command);
    auto* window = h.Window().findChild<RepositoryWindow*>(name);
    if (!window)
        qFatal("no %s window", name);
    return *window;
}

void Run(RepositoryWindow& window, const char* id) {
    QAction* action = window.Command(id);
    if (!action)
        qFatal("no %s command", id);
    action->trigger();
}

// Looks through every level for an exact label and gives nullptr when there is none, which the
// tests also use to check that a node is gone. If labels repeat, the first match counts.
QTreeWidgetItem* Node(RepositoryWindow& window, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        window.Tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// With a null item the selection is cleared and nothing else is selected, which is how the tests
// reach the "select first" messages.
void Select(RepositoryWindow& window, QTreeWidgetItem* item) {
    window.Tree().clearSelection();
    if (item)
        window.Tree().setCurrentItem(item);
}

// Writes bytes at path, making the folders on the way.
void Put(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    quodex::testing::WriteFile(path, bytes);
}

// Sends the tree's signal directly, so the item needs no position on the screen. The selection
// comes first, as with a real double-click, for code that reads it.
void DoubleClick(RepositoryWindow& window, QTreeWidgetItem* item) {
    Select(window, item);
    emit window.Tree().itemDoubleClicked(item, 0);
}

}  // namespace

class CodeRepositoryTest : public QObject {
    Q_OBJECT
  private slots:
    void PiecesAreMadeInsertedRenamedAndDeleted() {
        // The tag is asked for at insertion because this option is on; the next test has it off.
        Harness h([](quodex::Tfopts& o) { o.Controls().cbTagReplaceCode = true; });
        QVERIFY(h.Window().OpenDocument(h.MakeFile("doc.txt", "one\r\ntwo\r\n"), false));
        RepositoryWindow& w = Shown(h, quodex::gui::cmd::kCodeRepository, "TfSQLCata");
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QString("Repository"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        const std::string root = h.home->Path() + "reposit";
        // Opening the window is enough to create the root folder.
        QVERIFY(FileExists(root));

        // The tree is still empty, so there is no catalog to put a piece in.
        Run(w, "anew");
        QCOMPARE(h.MessageTexts().back(), QString("Select Catalog first"));
        h.ui.QueueInput(std::string("SQL"));
        Run(w, "aNewCat");
        QCOMPARE(h.ui.inputBoxes.back(), std::string("Enter Catalog Name|Name|"));
        QVERIFY(FileExists(root + "/SQL"));
        Select(w, Node(w, "SQL"));
        // With SQL selected, the same name collides: a new catalog is made beside the selected
        // one, not inside it.
        h.ui.QueueInput(std::string("SQL"));
        Run(w, "aNewCat");
        QCOMPARE(h.MessageTexts().back(), QString("This Catalog already exists"));
        // Seen from the root this name would lead to a folder in the home directory, outside the
        // repository.
        h.ui.QueueInput(std::string("../out"));
        Run(w, "aNewCat");
        QVERIFY(!FileExists(h.home->Path() + "out"));

        // A piece typed into the text entry window, with a tag and a display name holding "=".
        Select(w, Node(w, "SQL"));
        h.ui.QueueInput(std::string("Rows = all"));
        QString entryCaption;
        // Stands in for the user: it fills the dialog and returns true to accept it. The title is
        // kept in a variable so that it can be checked after the command.
        h.dialogRunner.On<TextEntryDialog>([&](TextEntryDialog& d) {
            entryCaption = d.windowTitle();
            d.Box().setPlainText("select * from <#Table opt>\n");
            return true;
        });
        Run(w, "anew");
        QCOMPARE(entryCaption, QString("Enter Text"));
        // The dialog's "\n" is stored as "\r\n", and the first piece of a catalog gets number 0.
        QCOMPARE(ReadFile(root + "/SQL/tx0.txt"), std::string("select * from <#Table opt>\r\n"));
        // The first "=" ends the file name; the later one belongs to the display name.
        QCOMPARE(ReadFile(root + "/SQL/cats.lst"), std::string("tx0.txt=Rows = all\r\n"));
        QTreeWidgetItem* piece = Node(w, "Rows = all");
        QVERIFY(piece);

        // Selects "one", which the inserted piece replaces.
        h.Editor().SelectRange(0, 3);
        h.ui.QueueInput(std::string("orders"));
        DoubleClick(w, piece);
        // The prompt and the suggested text are the tag's first word, yet the whole tag including
        // "opt" is replaced by the answer.
        QCOMPARE(h.ui.inputBoxes.back(), std::string("Replace Parameter|Table|Table"));
        // The piece's own final break is dropped; the break before "two" is the one that followed
        // "one" in the document.
        QCOMPARE(h.EditorText(), std::string("select * from orders\r\ntwo"));
        // The editor can report focus just in an active window, so the check is waived where the
        // test window is not active.
        QVERIFY(h.Editor().hasFocus() || !h.Window().isActiveWindow());

        // Capture: the editor's selection, asked for after a name.
        h.Editor().SelectRange(0, 0);
        // A selected piece also names its catalog, so the capture goes into SQL.
        Select(w, piece);
        Run(w, "aCapture");
        QCOMPARE(h.MessageTexts().back(), QString("There is no text to capture."));
        h.Editor().SelectRange(0, 6);
        h.ui.QueueInput(std::string("Select"));
        Run(w, "aCapture");
        // Number 0 is taken, so this becomes tx1, with the selected bytes and no line break added.
        QCOMPARE(ReadFile(root + "/SQL/tx1.txt"), std::string("select"));

        // Rename changes the list only; Edit Text rewrites the file with its own line ends.
        Select(w, piece);
        h.ui.QueueInput(std::string("All rows"));
        Run(w, "aRename");
        QCOMPARE(h.ui.inputBoxes.back(), std::string("Rename|New Name|Rows = all"));
        // The same tree item carries the new label, so the pointer stays usable for the steps
        // below, which select it again.
        QCOMPARE(piece->text(0), QString("All rows"));
        QCOMPARE(ReadFile(root + "/SQL/cats.lst"),
                 std::string("tx0.txt=All rows\r\ntx1.txt=Select\r\n"));
        h.dialogRunner.On<TextEntryDialog>([&](TextEntryDialog& d) {
            entryCaption = d.windowTitle();
            // The box already ends with the stored line break, so the new text starts on a line of
            // its own.
            d.Box().setPlainText(d.Box().toPlainText() + "where 1\n");
            return true;
        });
        Run(w, "aeditSQL");
        QCOMPARE(entryCaption, QString("Edit Text"));
        QCOMPARE(ReadFile(root + "/SQL/tx0.txt"),
                 std::string("select * from <#Table opt>\r\nwhere 1\r\n"));

        // Delete a piece: the smallest free number comes back.
        Select(w, piece);
        h.ui.QueueAnswer(quodex::Answer::Yes);
        Run(w, "aDelete");
        QCOMPARE(h.MessageTexts().back(), QString("Are you sure you want to delete this file?"));
        QVERIFY(!FileExists(root + "/SQL/tx0.txt"));
        QVERIFY(!Node(w, "All rows"));
        // Only tx1.txt is left in the catalog. The new piece must take number 0 and not 2, and the
        // selected neighbour decides the catalog.
        Select(w, Node(w, "Select"));
        h.ui.QueueInput(std::string("Again"));
        h.ui.QueueInput(std::string("x"));
        h.dialogRunner.On<TextEntryDialog>([](TextEntryDialog&) { return true; });
        Run(w, "anew");
        QVERIFY(FileExists(root + "/SQL/tx0.txt"));

        // A catalog goes with its tree; No keeps it.
        Select(w, Node(w, "SQL"));
        // The answer No is checked first, on the same selection, while there is still a tree to
        // lose.
        h.ui.QueueAnswer(quodex::Answer::No);
        Run(w, "aDelete");
        QVERIFY(FileExists(root + "/SQL/tx1.txt"));
        h.ui.QueueAnswer(quodex::Answer::Yes);
        Run(w, "aDelete");
        QCOMPARE(h.MessageTexts().back(),
                 QString("Are you sure you want to delete this catalog and all its contains."));
        QVERIFY(!FileExists(root + "/SQL"));
        QCOMPARE(w.Tree().topLevelItemCount(), 0);
        // Nothing is left to select, so Delete asks for a selection instead of a confirmation.
        Select(w, nullptr);
        Run(w, "aDelete");
        QCOMPARE(h.MessageTexts().back(), QString("Select File first"));
    }

    void TagsStayWithTheSwitchOffAndRefreshReadsTheDisk() {
        Harness h([](quodex::Tfopts& o) { o.Controls().cbTagReplaceCode = false; });
        QVERIFY(h.Window().OpenDocument(h.MakeFile("lf.txt", "a\nb\n"), false));
        const std::string root = h.home->Path() + "reposit";
        // Written before the window opens, so its first reading finds it. There is no cats.lst
        // yet, so the piece is listed under its file name.
        Put(root + "/Outer/Inner/tx0.txt", "<#Table>\r\nnext\r\n\r\n");
        RepositoryWindow& w = Shown(h, quodex::gui::cmd::kCodeRepository, "TfSQLCata");
        QTreeWidgetItem* piece = Node(w, "tx0.txt");
        QVERIFY(piece);
        // Inserted as it is, without one final line break, with the document's own line ends.
        DoubleClick(w, piece);
        // The piece ends in two breaks and loses one. The other separates "next" from "a", and
        // every "\r\n" turns into the document's "\n".
        QCOMPARE(h.EditorText(), std::string("<#Table>\nnext\na\nb"));
        QVERIFY(h.ui.inputBoxes.empty());

        // New Catalog beside the selected inner catalog: inside the outer one.
        Select(w, Node(w, "Inner"));
        h.ui.QueueInput(std::string("Beside"));
        Run(w, "aNewCat");
        QVERIFY(FileExists(root + "/Outer/Beside"));

        // A list written by hand with plain "\n" ends is accepted too; after Refresh the label
        // comes from it.
        Put(root + "/Outer/Inner/cats.lst", "tx0.txt=Named\n");
        Run(w, "aRefresh");
        QVERIFY(Node(w, "Named"));
        QVERIFY(Node(w, "Beside"));
    }

    void ABaseFolderThatCannotBeMadeIsToldAndTheWindowStaysHidden() {
        // On Linux no folder can be made below /proc, not even by root, so creating the base
        // folder is sure to fail.
        Harness h([](quodex::Tfopts& o) { o.Controls().edtRepositdir = "/proc/quodex-no"; });
        h.Trigger(quodex::gui::cmd::kCodeRepository);
        QCOMPARE(h.MessageTexts().back(),
                 QString("Error creating base directory /proc/quodex-no/reposit"));
        auto* window = h.Window().findChild<RepositoryWindow*>("TfSQLCata");
        // The window object exists by now, but the failure kept it from being shown.
        QVERIFY(window && !window->isVisible());
    }

    void KeystrokeMacrosAreCapturedAndPlayedFromTheCatalog() {
        Harness h;
        QVERIFY(h.Window().OpenDocument(h.MakeFile("m.txt", "a\r\nb\r\nc\r\n"), false));
        RepositoryWindow& w = Shown(h, quodex::gui::cmd::kMacroRepository, "TfMacCat");
        QCOMPARE(w.windowTitle(), QString("Macro Catalog"));
        QCOMPARE(w.Command("aOpen")->text(), QString("&Play"));
        const std::string root = h.home->Path() + "macros";
        h.ui.QueueInput(std::string("Edits"));
        Run(w, "aNewCat");
        Select(w, Node(w, "Edits"));
        // Nothing has been recorded yet, so there is nothing to store.
        Run(w, "aCapture");
        QCOMPARE(h.MessageTexts().back(), QString("There is no macro to capture."));

        // The recorded keys have to go to the editor, not to the catalog window opened just
        // before.
        h.Editor().setFocus();
        h.Trigger("aKMRec");
        // Home, a dash, Down: the macro goes to the start of the line first and ends on the next
        // line, so each playing marks one line and is ready for the following one. Recording
        // already edits the first line, to "-a", and leaves the caret on "b" at column 1. Without
        // Home the dash would land after the letter.
        h.Key(Qt::Key_Home);
        h.Type("-");
        h.Key(Qt::Key_Down);
        h.Trigger("AKMStop");
        h.ui.QueueInput(std::string("Dash"));
        Run(w, "aCapture");
        QVERIFY(FileExists(root + "/Edits/tx0.txt"));
        // Captured with a stored macro selected: into that macro's catalog.
        Select(w, Node(w, "Dash"));
        // The recording is still there after the first capture and can be stored again under the
        // next number.
        h.ui.QueueInput(std::string("Dash again"));
        Run(w, "aCapture");
        QCOMPARE(ReadFile(root + "/Edits/cats.lst"),
                 std::string("tx0.txt=Dash\r\ntx1.txt=Dash again\r\n"));

        // Played once with a double-click, then once per line.
        DoubleClick(w, Node(w, "Dash"));
        QCOMPARE(h.EditorText(), std::string("-a\r\n-b\r\nc"));
        Select(w, Node(w, "Dash again"));
        // Play from the command asks how often; the answer 1 marks the last line.
        h.ui.QueueInput(std::string("1"));
        Run(w, "aOpen");
        QCOMPARE(h.EditorText(), std::string("-a\r\n-b\r\n-c"));
        // Its Edit does nothing; a file deleted outside plays nothing.
        Run(w, "aeditSQL");
        // Removed without a Refresh, so the tree still lists the macro and the double-click meets
        // a missing file.
        std::remove((root + "/Edits/tx0.txt").c_str());
        const std::string before = h.EditorText();
        DoubleClick(w, Node(w, "Dash"));
        QCOMPARE(h.EditorText(), before);
    }
};

QTEST_MAIN(CodeRepositoryTest)
#include "code_repository_test.moc"
