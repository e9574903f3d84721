// The hex window on the real main window: the "Hex View" pane for new and saved documents, its
// Save of the current document's file, find and replace, hex mode and back.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "app/command_ids.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "hex/hex_find_dialog.h"
#include "hex/hex_view.h"
#include "hex/hex_window.h"
#include "repository/repository_window.h"

namespace cmd = quodex::gui::cmd;
using quodex::gui::HexFindDialog;
using quodex::gui::HexWindow;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// Finds the hex window among the main window's children by its object name, so the command that
// shows it has to come first. The main window owns it, and the reference must not outlive the
// Harness.
HexWindow& Hex(Harness& h) {
    auto* hex = h.Window().findChild<HexWindow*>("TfHexEdit");
    if (!hex)
        qFatal("no hex window");
    return *hex;
}

// Reads what the hex window holds, with edits that are not saved yet. A failed read gives a text
// that no test expects.
std::string Data(HexWindow& hex) {
    const auto bytes = hex.Store().Read(0, hex.Store().Size());
    return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "<unreadable>";
}

// Selects as many bytes as it puts in, so the size stays the same. Only the store changes, and the
// file waits for a Save.
bool Overwrite(HexWindow& hex, std::uint64_t offset, const std::string& bytes) {
    hex.View().SetSelection(offset, bytes.size());
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    return hex.View().ReplaceSelection(data, "test").ok();
}

}  // namespace

// The tests start a Harness of their own, so windows, options and files are not shared between
// them.
class HexWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void ThePaneShowsANewDocumentsTextAndASavedOnesFile() {
        Harness h;
        // Typed text goes to the widget with the focus, so the editor has to take it first.
        h.Editor().setFocus();
        h.Type("AB");
        h.Trigger(cmd::kHexView);
        HexWindow& hex = Hex(h);
        QVERIFY(hex.isVisible());
        // A new document has no file to read, so the bytes come from the editor.
        QCOMPARE(Data(hex), std::string("AB"));
        QCOMPARE(hex.Caption(), QString("Quodex - Untitled"));

        QVERIFY(h.Window().OpenDocument(h.MakeFile("disk.txt", "on disk\r\n"), false));
        h.Editor().setFocus();
        h.Type("edit ");
        // Triggering the command again loads the current document into the same window, so the
        // reference taken above still serves.
        h.Trigger(cmd::kHexView);
        // The typed "edit " is missing because a saved document is shown as it is on disk.
        QCOMPARE(Data(hex), std::string("on disk\r\n"));
        QCOMPARE(hex.Caption(), QString("Quodex - disk.txt"));
    }

    void SavingTheCurrentDocumentsFileReopensItAndNeverLosesTextEdits() {
        Harness h;
        const std::string file = h.MakeFile("data.txt", "abc\r\n");
        QVERIFY(h.Window().OpenDocument(file, false));
        h.Trigger(cmd::kHexView);
        HexWindow& hex = Hex(h);
        QVERIFY(Overwrite(hex, 0, "X"));
        // Ctrl+S in the hex view is the hex window's Save, though the main window has one too.
        hex.View().setFocus();
        QTest::keyClick(&hex.View(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadFile(file), std::string("Xbc\r\n"));
        // The save wrote the bytes behind the editor's back, so the document is opened again: it
        // keeps its name and now shows the X.
        QCOMPARE(h.Docs().Current()->Filename(), file);
        QCOMPARE(h.EditorText(), std::string("Xbc"));

        // Unsaved edits in the editor: the bytes are not written over them.
        h.Editor().setFocus();
        h.Type("typed ");
        // This edit is held only in the hex window. With both sides changed, saving must refuse
        // and leave the file with the 'b' in it.
        QVERIFY(Overwrite(hex, 1, "Y"));
        hex.Command("ASave")->trigger();
        QVERIFY(h.MessageTexts().back().contains("has changes in the editor that are not saved"));
        QCOMPARE(ReadFile(file), std::string("Xbc\r\n"));
    }

    void FindAndReplace() {
        Harness h;
        QVERIFY(h.Window().OpenDocument(h.MakeFile("f.txt", "ABC a-a-a"), false));
        h.Trigger(cmd::kHexView);
        HexWindow& hex = Hex(h);
        hex.View().SetSelection(0, 3);
        QString prefill;
        // The handler has to be registered before the command is triggered, because the dialog
        // runs inside trigger().
        h.dialogRunner.On<HexFindDialog>([&](HexFindDialog& d) {
            prefill = d.FindBox().text();
            d.Choose(HexFindDialog::Choice::FindNext);
            return true;
        });
        hex.Command("aFind")->trigger();
        QCOMPARE(prefill, QString("414243"));
        // The selection fills the box with digits, but they are searched for as characters here,
        // and "414243" does not occur in "ABC a-a-a".
        QCOMPARE(h.MessageTexts().back(), QString("414243 not found"));

        // The bytes the digits name, with "Hex bytes".
        hex.View().SetSelection(0, 0);
        // As bytes, 42 43 is "BC", found at offset 1. The space between the pairs is ignored.
        h.dialogRunner.On<HexFindDialog>([&](HexFindDialog& d) {
            d.FindBox().setText("42 43");
            d.HexBytesBox().setChecked(true);
            d.Choose(HexFindDialog::Choice::FindNext);
            return true;
        });
        hex.Command("aFind")->trigger();
        QCOMPARE(hex.View().SelectionStart(), 1u);
        QCOMPARE(hex.View().SelectionLength(), 2u);

        // Replace All from the start, as characters without regard to case.
        hex.View().SetSelection(0, 0);
        h.dialogRunner.On<HexFindDialog>([&](HexFindDialog& d) {
            d.FindBox().setText("A");
            // With the box ticked, "A" would be half a byte rather than a letter.
            d.HexBytesBox().setChecked(false);
            d.ReplaceBox().setText("bb");
            d.Choose(HexFindDialog::Choice::ReplaceAll);
            return true;
        });
        hex.Command("aReplace")->trigger();
        QCOMPARE(h.MessageTexts().back(), QString("Replaced 4 occurances."));
        // One 'A' and three 'a' make the 4 matches. Replacing one byte by two moves the later
        // matches along, and the search has to allow for that.
        QCOMPARE(Data(hex), std::string("bbBC bb-bb-bb"));
    }

    void TheRepositoryTakesAndGivesHexDigits() {
        Harness h([](quodex::Tfopts& o) { o.Controls().cbTagReplaceCode = false; });
        std::filesystem::create_directories(h.home->Path() + "reposit/Bytes");
        // The piece ends in a line break, which must not become bytes when it is inserted.
        quodex::testing::WriteFile(h.home->Path() + "reposit/Bytes/tx0.txt", "41 42 43\r\n");
        QVERIFY(h.Window().OpenDocument(h.MakeFile("r.bin", "xyz"), false));
        h.Trigger(cmd::kHexView);
        HexWindow& hex = Hex(h);
        hex.Command("aReposit")->trigger();
        auto* repository = h.Window().findChild<quodex::gui::RepositoryWindow*>("TfSQLCata");
        QVERIFY(repository && repository->isVisible());
        const QList<QTreeWidgetItem*> pieces =
            repository->Tree().findItems("tx0.txt", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(pieces.size(), 1);
        // Selects the 'y', which the piece then replaces with its three bytes.
        hex.View().SetSelection(1, 1);
        repository->Tree().setCurrentItem(pieces.front());
        // The signal is emitted directly, which saves working out where the item is on screen.
        emit repository->Tree().itemDoubleClicked(pieces.front(), 0);
        QCOMPARE(Data(hex), std::string("xABCz"));
        // Capture takes the selection as digits.
        hex.View().SetSelection(3, 2);
        // The folder is made current so that the captured piece is stored beside tx0.txt. The
        // answer to the question Capture asks must be queued before the trigger.
        repository->Tree().setCurrentItem(pieces.front()->parent());
        h.ui.QueueInput(std::string("Cz"));
        repository->Command("aCapture")->trigger();
        QCOMPARE(ReadFile(h.home->Path() + "reposit/Bytes/tx1.txt"), std::string("437A"));
    }

    void HexModeTakesTheMainWindowsPlaceAndGivesItBack() {
        Harness h;
        const std::string file = h.MakeFile("mode.txt", "mode\r\n");
        QVERIFY(h.Window().OpenDocument(file, false));
        h.Trigger(cmd::kHexMode);
        HexWindow& hex = Hex(h);
        // In this mode the hex window stands on its own, yet it is still found as a child of the
        // main window.
        QVERIFY(hex.isWindow());
        QVERIFY(hex.isVisible());
        QVERIFY(!h.Window().isVisible());
        QCOMPARE(hex.FileName(), file);
        hex.Command("aTextMode")->trigger();
        QVERIFY(h.Window().isVisible());
        QVERIFY(!hex.isVisible());
        // The way back must lead to the same document, and not to an empty or second one.
        QCOMPARE(h.Docs().Current()->Filename(), file);

        // Queues the file that the open dialog will return. It does not exist, so the command has
        // to end with a message.
        h.dialogs.opens.push_back({h.dir / "missing.bin"});
        h.Trigger(cmd::kOpenAsHex);
        QCOMPARE(h.MessageTexts().back(), QString("File could not be found"));
    }
};

QTEST_MAIN(HexWindowTest)
#include "hex_window_test.moc"
