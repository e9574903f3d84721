// The main window's documents: opening, tabs, title and status, editing, saving and closing
// with the save question, and what each tab keeps while another is shown.
#include <sys/stat.h>

#include <QTest>

#include "app/document_tabs.h"
#include "app/status_panels.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"

using quodex::Answer;
using quodex::MessageButtons;
using quodex::MessageType;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

// Each test body builds its own Harness, drives the window through document calls, key presses and
// triggered commands, then compares the editor, tabs, status bar, collected messages and the bytes
// on disk. Answers and file names for dialogs are queued before the command that asks for them. A
// slot whose name ends in _data fills a table, and Qt Test runs the slot of the same name once per
// row. Harness::Blocks sets a small block size, so files of seven or ten lines are paged like
// large ones.
class DocumentsTest : public QObject {
    Q_OBJECT
  private slots:
    void startsWithOneUntitledDocument() {
        Harness h;
        QCOMPARE(h.Docs().Count(), 1);
        QCOMPARE(h.Window().windowTitle(), QString("Quodex - Untitled"));
        // The tab text carries three trailing blanks, so every comparison of a tab's text has to
        // include them.
        QCOMPARE(h.TabText(0), QString("Untitled0   "));
        // Line and column are both counted from one here, unlike the editor's own positions, which
        // start at zero.
        QCOMPARE(h.Window().Status().PositionText(), QString("1 : 1"));
        QCOMPARE(h.Window().Status().ModifiedText(), QString());
        QVERIFY(!h.Window().Commands().Action("anext")->isEnabled());
    }

    // The untitled document gives up its place because nothing was typed in it, so the count stays
    // at one.
    void openingReplacesTheUnchangedUntitledDocument() {
        Harness h;
        const std::string path = h.MakeFile("a.txt", "one\r\ntwo\r\n");
        QVERIFY(h.Docs().OpenDocument(path, false));
        QCOMPARE(h.Docs().Count(), 1);
        QCOMPARE(h.TabText(0), QString("a.txt   "));
        // A small file follows the small-file setting (edit mode by default).
        QCOMPARE(h.Window().windowTitle(), QString("a.txt"));
        // The editor text leaves out the line end that closes the last line; a save writes it
        // back.
        QCOMPARE(h.EditorText(), std::string("one\r\ntwo"));
        // Opening it again selects its tab and reads nothing.
        QVERIFY(!h.Docs().OpenDocument(path, false));
        // A false result from OpenDocument is therefore not always a failure: it also means that
        // the file was already open.
        QCOMPARE(h.Docs().Count(), 1);
    }

    // The command column is the second argument of OpenDocument: false for Open, true for Open in
    // Edit Mode.
    void smallFileModeFollowsTheSetting_data() {
        QTest::addColumn<bool>("editSmall");
        QTest::addColumn<bool>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("setting on, Open") << true << false << "a.txt";
        // For a small file the setting outranks the command: with the setting off, even Open in
        // Edit Mode gives a read-only document.
        QTest::newRow("setting off, Open in Edit Mode") << false << true << "a.txt (ReadOnly)";
    }
    void smallFileModeFollowsTheSetting() {
        QFETCH(bool, editSmall);
        QFETCH(bool, command);
        QFETCH(QString, title);
        Harness h([&](quodex::Tfopts& o) { o.Controls().cbEditSmall = editSmall; });
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "x\r\n"), command));
        QCOMPARE(h.Window().windowTitle(), title);
    }

    // Ten lines over a block size of three make the file large, so the edit mode that small files
    // get by default does not apply.
    void largeFileOpensInBlocksInReadMode() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(10)), false));
        QCOMPARE(h.Window().windowTitle(), QString("big.log (ReadOnly)"));
        QCOMPARE(h.EditorText(), std::string("L1\r\nL2\r\nL3"));
        // The pair is the first file line shown, counted from one, and the number of lines in the
        // block.
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
        QVERIFY(h.Window().Commands().Action("anext")->isEnabled());
    }

    void aFileThatCannotBeReadLeavesNoTab() {
        Harness h;
        // A readable file is opened first, so that there is a document to fall back to when the
        // next open fails.
        const std::string a = h.MakeFile("a.txt", "a\r\n");
        QVERIFY(h.Docs().OpenDocument(a, false));
        // A folder exists but cannot be read as a file.
        QVERIFY(!h.Docs().OpenDocument(h.dir.Path(), false));
        QCOMPARE(h.ui.messages.size(), size_t(1));
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
        // The document list and the tab bar are checked separately, since a failed open has to be
        // undone in both.
        QCOMPARE(h.Docs().Count(), 1);
        QCOMPARE(h.Window().Tabs().count(), 1);
        QCOMPARE(h.Docs().Current()->Filename(), a);
        QCOMPARE(h.Window().windowTitle(), QString("a.txt"));
    }

    // Unlike the folder above, a missing file makes OpenDocument return true: the message appears
    // and the tab stays under the missing name.
    void aMissingFileOpensATabThatSaysSo() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.dir / "missing.txt", false));
        QCOMPARE(h.MessageTexts(), QStringList{"You must open a file first?"});
        QCOMPARE(h.TabText(0), QString("missing.txt   "));
    }

    void typingMarksTheTabAndTheStatusBar() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "one\r\n"), false));
        QVERIFY(!h.Window().Tabs().IsChanged(0));
        // The caret is at the start of the line, so the text becomes "abone" and the caret moves
        // from column 1 to column 3.
        h.Type("ab");
        QVERIFY(h.Window().Tabs().IsChanged(0));
        QCOMPARE(h.Window().Tabs().tabTextColor(0), QColor(Qt::red));
        QCOMPARE(h.Window().Status().ModifiedText(), QString("Modified"));
        QCOMPARE(h.Window().Status().PositionText(), QString("1 : 3"));
        QVERIFY(h.Docs().Current()->IsChanged());
        // The record follows the editor when it is read.
        h.Docs().SyncDocumentText();
        // The document's record keeps its lines apart from the editor's text, and without their
        // line ends. SyncDocumentText brings the typed text over.
        QCOMPARE(std::string(h.Docs().Current()->Lines()[0]), std::string("abone"));
    }

    void saveInEditModeWritesTheFileAndShowsTheFirstBlockAgain() {
        Harness h(Harness::Blocks(3));
        const std::string path = h.MakeFile("big.log", Harness::Numbered(7));
        QVERIFY(h.Docs().OpenDocument(path, true));
        h.Type("x");
        h.Trigger("anext");
        QCOMPARE(h.ShownBlock(), std::make_pair(4LL, 3));
        h.Key(Qt::Key_End);
        h.Type("y");
        h.Trigger("ASave");
        QCOMPARE(ReadFile(path), std::string("xL1\r\nL2\r\nL3\r\nL4y\r\nL5\r\nL6\r\nL7\r\n"));
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
        QCOMPARE(h.EditorText(), std::string("xL1\r\nL2\r\nL3"));
        QVERIFY(!h.Window().Tabs().IsChanged(0));
        QCOMPARE(h.Window().Status().ModifiedText(), QString());
        QVERIFY(h.ui.messages.empty());
    }

    void anLfFileOpensInBlocksAndSavesWithItsOwnLineEnds() {
        Harness h(Harness::Blocks(3));
        std::string lines;
        for (int i = 1; i <= 7; ++i)
            lines += "L" + std::to_string(i) + "\n";
        // The file ends each line with LF alone, and the rest of the test checks that no CR slips
        // in through the display, the Return key or the save.
        const std::string path = h.MakeFile("big.log", lines);
        QVERIFY(h.Docs().OpenDocument(path, true));
        QCOMPARE(h.ShownBlock(), std::make_pair(1LL, 3));
        QCOMPARE(h.EditorText(), std::string("L1\nL2\nL3"));
        QCOMPARE(h.Window().Status().LineEndsText(), QString("LF"));
        QCOMPARE(h.Window().Status().EncodingText(), QString("UTF-8"));
        h.Trigger("anext");
        h.Key(Qt::Key_End);
        // Return at the end of L4 adds a line inside the second block, which grows from three
        // lines to four. L7, outside that block, must still follow L6 in the saved file.
        h.Key(Qt::Key_Return);
        h.Type("new");
        h.Trigger("ASave");
        QCOMPARE(ReadFile(path), std::string("L1\nL2\nL3\nL4\nnew\nL5\nL6\nL7\n"));
        QVERIFY(h.ui.messages.empty());
    }

    void aSmallLfFileSavesByteForByte() {
        Harness h;
        const std::string path = h.MakeFile("notes.txt", "alpha\nbeta\ngamma\n");
        QVERIFY(h.Docs().OpenDocument(path, true));
        QCOMPARE(h.EditorText(), std::string("alpha\nbeta\ngamma"));
        QCOMPARE(h.Window().Status().LineEndsText(), QString("LF"));
        // Typing a character and deleting it leaves the text as it was, so the saved bytes must
        // equal the original, including the LF after "gamma" that the editor text does not show.
        h.Type("x");
        h.Key(Qt::Key_Backspace);
        h.Trigger("ASave");
        QCOMPARE(ReadFile(path), std::string("alpha\nbeta\ngamma\n"));
    }

    void aLatin1FileShowsItsCharactersAndKeepsItsBytes() {
        Harness h;
        // In UTF-8 the bytes E9 and EF must be followed by continuation bytes. Here a CR and a "v"
        // follow, so the file is not valid UTF-8 and is shown as Latin-1.
        const std::string path = h.MakeFile("latin.txt", "caf\xe9\r\nna\xefve\r\n");
        QVERIFY(h.Docs().OpenDocument(path, true));
        QCOMPARE(h.Window().Status().EncodingText(), QString("Latin-1"));
        QCOMPARE(h.Window().Status().LineEndsText(), QString("CR LF"));
        QVERIFY(h.Window().Commands().Action("aSingleByte")->isChecked());
        // The expected text is written as UTF-8 only to build the QString: the single byte E9 of
        // the file has to appear as one character.
        QCOMPARE(h.Editor().text(0), QString::fromUtf8("caf\xc3\xa9\r\n"));
        h.Key(Qt::Key_End);
        h.Type("!");
        h.Trigger("ASave");
        // The accented letters go back as one byte each. Writing them as UTF-8 would turn E9 into
        // C3 A9 and change text the user never touched.
        QCOMPARE(ReadFile(path), std::string("caf\xe9!\r\nna\xefve\r\n"));
        // Another document keeps its own encoding; coming back shows this one's again.
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("utf8.txt", "caf\xc3\xa9\r\n"), true));
        QCOMPARE(h.Window().Status().EncodingText(), QString("UTF-8"));
        QVERIFY(!h.Window().Commands().Action("aSingleByte")->isChecked());
        // No line end is expected here because this is the file's only line, and the editor leaves
        // out the last line end.
        QCOMPARE(h.Editor().text(0), QString::fromUtf8("caf\xc3\xa9"));
        // Chosen from the View menu for the current document only.
        h.Trigger("aSingleByte");
        QCOMPARE(h.Window().Status().EncodingText(), QString("Latin-1"));
        // Back to the first tab, which is still Latin-1 by its own choice. The next trigger
        // switches that document alone to UTF-8.
        h.Trigger("apretab");
        QCOMPARE(h.Window().Status().EncodingText(), QString("Latin-1"));
        h.Trigger("aSingleByte");
        QCOMPARE(h.Window().Status().EncodingText(), QString("UTF-8"));
        // The two documents have now swapped encodings: latin.txt at index 0 is UTF-8 and utf8.txt
        // at index 1 is Latin-1, which shows that the command changes just the current one.
        QCOMPARE(h.Docs().Files().Get(0)->Encoding(), quodex::TextEncoding::Utf8);
        QCOMPARE(h.Docs().Files().Get(1)->Encoding(), quodex::TextEncoding::Latin1);
    }

    void saveInReadModeRefuses() {
        Harness h(Harness::Blocks(3));
        // The block size matters: without it the seven lines would count as a small file and open
        // in edit mode, where a save is allowed.
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(7)), false));
        h.Trigger("ASave");
        QCOMPARE(h.MessageTexts(), QStringList{"The file must be opened in edit mode first?"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Information);
    }

    void saveOfANewDocumentAsksForTheTarget() {
        Harness h;
        h.Type("hello");
        const std::string target = h.dir / "new.txt";
        // The name must be queued before the command runs, as the save dialog takes it from this
        // list.
        h.dialogs.saves.push_back(target);
        h.Trigger("ASave");
        // A new document is written with CR LF, and its last line gets a line end although none
        // was typed.
        QCOMPARE(ReadFile(target), std::string("hello\r\n"));
        QCOMPARE(h.TabText(0), QString("new.txt   "));
        QCOMPARE(h.Window().windowTitle(), QString("new.txt"));
    }

    void saveAsksBeforeReplacingAReadOnlyFile_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("content");
        // The answer goes through the table as an int and is turned back into an Answer in the
        // test.
        QTest::newRow("No keeps the file") << int(Answer::No) << "one\r\n";
        QTest::newRow("Yes clears the mark and saves") << int(Answer::Yes) << "zone\r\n";
    }
    void saveAsksBeforeReplacingAReadOnlyFile() {
        QFETCH(int, answer);
        QFETCH(QString, content);
        Harness h;
        const std::string path = h.MakeFile("a.txt", "one\r\n");
        QVERIFY(h.Docs().OpenDocument(path, false));
        ::chmod(path.c_str(), 0444);
        // The file is made read-only after it was opened, so the question can only come from the
        // save.
        h.Type("z");
        h.ui.QueueAnswer(Answer(answer));
        h.Trigger("ASave");
        QCOMPARE(h.MessageTexts(),
                 QStringList{"The file your trying to save is marked read only, would you like "
                             "to remove read only marker and save?"});
        QCOMPARE(QString::fromStdString(ReadFile(path)), content);
    }

    void closeAsksAboutChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("content");
        // Two files are open when the close is asked for, so one tab left means that a.txt was
        // closed and two mean that it stayed.
        QTest::newRow("Yes saves and closes") << int(Answer::Yes) << 1 << "zone\r\n";
        QTest::newRow("No closes unsaved") << int(Answer::No) << 1 << "one\r\n";
        QTest::newRow("Cancel keeps it open") << int(Answer::Cancel) << 2 << "one\r\n";
    }
    void closeAsksAboutChanges() {
        QFETCH(int, answer);
        QFETCH(int, tabs);
        QFETCH(QString, content);
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("b.txt", "b\r\n"), false));
        const std::string path = h.MakeFile("a.txt", "one\r\n");
        QVERIFY(h.Docs().OpenDocument(path, false));
        h.Type("z");
        h.ui.QueueAnswer(Answer(answer));
        h.Trigger("aclosefile");
        QCOMPARE(h.MessageTexts(), QStringList{"Do you wish to save your changes to \"a.txt\" ?"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Confirmation);
        QCOMPARE(h.ui.messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(h.Docs().Count(), tabs);
        QCOMPARE(QString::fromStdString(ReadFile(path)), content);
        // After Cancel the edit must still be in the editor and still count as a change; otherwise
        // b.txt moves up to index 0 and is shown.
        if (tabs == 2) {
            QVERIFY(h.Docs().Current()->IsChanged());
            QCOMPARE(h.EditorText(), std::string("zone"));
        } else {
            QCOMPARE(h.TabText(0), QString("b.txt   "));
            QCOMPARE(h.EditorText(), std::string("b"));
        }
    }

    void closingTheLastDocumentMakesANewOne() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "a\r\n"), false));
        h.Trigger("aclosefile");
        // Closing the last document by command leaves a fresh untitled one in its place, so the
        // count is one and not zero.
        QCOMPARE(h.Docs().Count(), 1);
        QCOMPARE(h.TabText(0), QString("Untitled0   "));
        QCOMPARE(h.Window().windowTitle(), QString("Quodex - Untitled"));
    }

    void closeAllStopsAtTheFirstCancel() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "a\r\n"), false));
        h.Type("1");
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("b.txt", "b\r\n"), false));
        h.Type("2");
        // One Cancel is enough: the question about a.txt ends the run, and b.txt is never asked
        // about although it has changed too.
        h.ui.QueueAnswer(Answer::Cancel);
        h.Trigger("acloseall");
        QCOMPARE(h.MessageTexts(), QStringList{"Do you wish to save your changes to \"a.txt\" ?"});
        QCOMPARE(h.Docs().Count(), 2);
        // b.txt was the current tab before the command. The document in question is brought to the
        // front, and it stays there after Cancel.
        QCOMPARE(h.Window().Tabs().currentIndex(), 0);
        QVERIFY(h.Docs().Files().Get(0)->IsChanged());
        QVERIFY(h.Docs().Files().Get(1)->IsChanged());
        QCOMPARE(h.EditorText(), std::string("1a"));
    }

    void saveAndCloseInReadModeAsks() {
        Harness h(Harness::Blocks(3));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("big.log", Harness::Numbered(7)), false));
        // Yes here means close without saving, the opposite of what Yes does in the question about
        // unsaved changes.
        h.ui.QueueAnswer(Answer::Yes);
        h.Trigger("aSaveClose");
        QCOMPARE(h.MessageTexts(),
                 QStringList{"The file was not opened in edit mode and will not be saved. Do you "
                             "still want to close?"});
        QCOMPARE(h.TabText(0), QString("Untitled0   "));
    }

    void tabsKeepCaretSelectionUndoAndBookmarks() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "alpha\r\nbeta\r\ngamma\r\n"), false));
        h.Key(Qt::Key_Down);
        h.Type("X");
        h.Trigger("aSetBookmark3");
        QCOMPARE(h.Editor().Bookmarks().size(), size_t(1));
        QCOMPARE(h.Editor().Bookmarks()[0].Line, 1LL);
        // The arguments are start line, start column, end line and end column, from zero: columns
        // 1 to 4 of "gamma" select "amm" and leave the caret at column 4.
        h.Editor().setSelection(2, 1, 2, 4);
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("b.txt", "b\r\n"), false));
        h.Type("Y");
        QCOMPARE(h.Window().Tabs().currentIndex(), 1);

        h.Trigger("apretab");
        QCOMPARE(h.Window().Tabs().currentIndex(), 0);
        int line = 0, column = 0;
        h.Editor().getCursorPosition(&line, &column);
        QCOMPARE(line, 2);
        QCOMPARE(column, 4);
        QCOMPARE(h.Editor().selectedText(), QString("amm"));
        QCOMPARE(h.Editor().Bookmarks().size(), size_t(1));
        QCOMPARE(h.Editor().Bookmarks()[0].Line, 1LL);
        QVERIFY(h.Window().Commands().Action("aSetBookmark3")->isChecked());
        // Undo takes back the "X" typed before the switch, so the undo history must survive while
        // another document is in the editor.
        h.Trigger("aEditUndo");
        QCOMPARE(h.EditorText(), std::string("alpha\r\nbeta\r\ngamma"));

        h.Trigger("anexttab");
        QCOMPARE(h.EditorText(), std::string("Yb"));
        // The check mark follows the document on show: the bookmark belongs to a.txt, so it is off
        // for b.txt.
        QVERIFY(!h.Window().Commands().Action("aSetBookmark3")->isChecked());
        h.Trigger("anexttab");  // after the last tab comes the first
        QCOMPARE(h.Window().Tabs().currentIndex(), 0);
    }

    void aTabClickStoresTheLeavingDocument() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "a\r\n"), false));
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("b.txt", "b\r\n"), false));
        h.Type("typed");
        quodex::gui::DocumentTabs& tabs = h.Window().Tabs();
        // A real click on the tab bar takes another way in than the tab commands, and it must
        // store the leaving document just as they do.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
        QCOMPARE(tabs.currentIndex(), 0);
        QCOMPARE(h.Window().windowTitle(), QString("a.txt"));
        QCOMPARE(h.EditorText(), std::string("a"));
        QCOMPARE(std::string(h.Docs().Files().Get(1)->Lines()[0]), std::string("typedb"));
        // The stored caret column counts from one: five typed characters put it at 6.
        QCOMPARE(h.Docs().ViewOf(*h.Docs().Files().Get(1)).CaretX, 6LL);
    }

    void saveAllSavesEveryChangedDocumentWithoutAsking() {
        Harness h;
        const std::string a = h.MakeFile("a.txt", "a\r\n");
        const std::string b = h.MakeFile("b.txt", "b\r\n");
        QVERIFY(h.Docs().OpenDocument(a, false));
        h.Type("1");
        QVERIFY(h.Docs().OpenDocument(b, false));
        h.Type("2");
        h.Trigger("asaveall");
        QVERIFY(h.ui.messages.empty());
        QCOMPARE(ReadFile(a), std::string("1a\r\n"));
        QCOMPARE(ReadFile(b), std::string("2b\r\n"));
        // Saving the other document must not leave its tab in front: b.txt was current and still
        // is.
        QCOMPARE(h.Window().Tabs().currentIndex(), 1);
        QVERIFY(!h.Window().Tabs().IsChanged(0));
    }

    void exitAsksAboutEveryChangedDocument() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "a\r\n"), false));
        h.Type("1");
        h.ui.QueueAnswer(Answer::Cancel);
        QVERIFY(!h.Window().close());
        QCOMPARE(h.MessageTexts(), QStringList{"Do you wish to save your changes to \"a.txt\" ?"});
        QCOMPARE(h.Docs().Count(), 1);
        // Cancel kept the window open with its document, so the same window can be closed again
        // with a different answer.
        h.ui.QueueAnswer(Answer::No);
        QVERIFY(h.Window().close());
        // On exit no untitled document takes the place of the last one, unlike after the close
        // command.
        QCOMPARE(h.Docs().Count(), 0);
    }

    void wordWrapFollowsTheDocument() {
        Harness h;
        QVERIFY(h.Docs().ViewOf(*h.Docs().Current()).WordWrap);  // a new document wraps
        QVERIFY(h.Window().Commands().Action("awordwrap")->isChecked());
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.log", "a\r\n"), false));
        // Opening a.log replaces the untitled document, so wrapping has to go off in the editor
        // and in the menu together.
        QCOMPARE(h.Editor().wrapMode(), QsciScintilla::WrapNone);
        QVERIFY(!h.Window().Commands().Action("awordwrap")->isChecked());
        h.Trigger("awordwrap");
        // The command must change both the setting kept with the document and the editor itself;
        // with only the second, the choice would be lost on a tab switch.
        QVERIFY(h.Docs().ViewOf(*h.Docs().Current()).WordWrap);
        QCOMPARE(h.Editor().wrapMode(), QsciScintilla::WrapWord);
    }

    void blockSelectTypesIntoEveryRow() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "abc\r\ndef\r\nghi\r\n"), false));
        h.Trigger("aSelectMode");
        QVERIFY(h.Window().Commands().Action("aSelectMode")->isChecked());
        QVERIFY(h.Editor().ColumnSelection());
        // One step right and two rows down with Shift give a selection three rows high and no
        // columns wide, after the first character of each row. The typed bar replaces nothing and
        // goes into all three rows.
        h.Key(Qt::Key_Right);
        h.Key(Qt::Key_Down, Qt::ShiftModifier);
        h.Key(Qt::Key_Down, Qt::ShiftModifier);
        h.Type("|");
        QCOMPARE(h.EditorText(), std::string("a|bc\r\nd|ef\r\ng|hi"));
        h.Trigger("aSelectMode");
        QVERIFY(!h.Editor().ColumnSelection());
    }

    void droppingSeveralFilesAsksBeforeOpeningTheRest() {
        Harness h;
        std::vector<std::string> files{h.MakeFile("1.txt", "1"), h.MakeFile("2.txt", "2"),
                                       h.MakeFile("3.txt", "3")};
        h.ui.QueueAnswer(Answer::No);
        h.Window().DropFiles(files);
        QCOMPARE(h.MessageTexts(), QStringList{"Do you wish to open all files?"});
        // No still opens the first file, in place of the untitled document; only the rest are left
        // out.
        QCOMPARE(h.Docs().Count(), 1);
        QCOMPARE(h.TabText(0), QString("1.txt   "));
        h.ui.QueueAnswer(Answer::Yes);
        // The same three files are dropped again. 1.txt is already open and gets no second tab, so
        // the count goes from one to three and not to four.
        h.Window().DropFiles(files);
        QCOMPARE(h.Docs().Count(), 3);
    }

    // Bytes that are not UTF-8, and NUL, come back unchanged beside an edit, in both displays.
    void untouchedBytesAreSavedUnchanged_data() {
        QTest::addColumn<bool>("singleByte");
        QTest::newRow("UTF-8") << false;
        QTest::newRow("single-byte") << true;
    }
    void untouchedBytesAreSavedUnchanged() {
        QFETCH(bool, singleByte);
        Harness h;
        // The display is switched before the file is opened, so in this row the bytes are loaded,
        // edited and saved in single-byte mode from the start.
        if (singleByte)
            h.Trigger("aSingleByte");
        QCOMPARE(h.Editor().SingleByte(), singleByte);
        // The length is given as a count: three letters, one byte, a space and three more bytes
        // make 8.
        std::string bytes("caf\xE9 \x80\x9F\xFF", 8);
        // The NUL is added as a counted string, because a plain literal would end there. The
        // second line puts a valid UTF-8 pair beside a stray byte.
        bytes += std::string(1, '\0') + "end\r\n\xC3\xA9t\xE9\r\n";
        const std::string path = h.MakeFile("bytes.txt", bytes);
        QVERIFY(h.Docs().OpenDocument(path, false));
        h.Key(Qt::Key_End);
        h.Type("!");
        h.Trigger("ASave");
        std::string expected = bytes;
        // The only difference allowed is the "!" at the end of the first line. End must go past
        // the NUL to reach that place.
        expected.insert(expected.find("\r\n"), "!");
        QCOMPARE(ReadFile(path), expected);
    }

    // A new document has no file on disk to describe, so the command answers with a message
    // instead of properties.
    void propertiesOfANewDocumentAsksToSaveFirst() {
        Harness h;
        h.Trigger("afileproperties");
        QCOMPARE(h.MessageTexts(), QStringList{"You must save the file first"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Information);
    }

    void saveSelectionOfAnEmptyEditorRefuses() {
        Harness h;
        // An untitled document with nothing typed counts as having no lines, so the command stops
        // with the error and no file name is queued for it.
        h.Trigger("aSaveCur");
        QCOMPARE(h.MessageTexts(), QStringList{"There are no lines in the editor to be saved"});
        QCOMPARE(h.ui.messages[0].type, MessageType::Error);
    }
};

// QTEST_MAIN supplies main with an application object. The moc output has to be included after it
// because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(DocumentsTest)
#include "documents_test.moc"
