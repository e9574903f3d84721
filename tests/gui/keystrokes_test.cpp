// The keystroke map: the options window's Keystrokes page, the map's keys in the editor and the
// Edit menu's items that mirror them.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/command_ids.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "options/keystroke_map.h"
#include "options/options_dialog.h"

using quodex::Answer;
using quodex::KeystrokeMap;
using quodex::MessageType;
using quodex::gui::OptionsDialog;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// The Keystrokes page of a shown options window, its list filled as the user first sees it.
struct KeystrokesPage {
    // The page is picked by its position among the tabs, so a page inserted before Keystrokes
    // breaks every user of this struct. The widgets are looked up by object name, which ties these
    // strings to the names set in the dialog.
    explicit KeystrokesPage(OptionsDialog& dialog) {
        dialog.show();
        dialog.Pages()->setCurrentIndex(2);
        list = dialog.findChild<QListWidget*>("lbKeystrokes");
        action = dialog.findChild<QComboBox*>("cbAction");
        shortcut = dialog.findChild<QLineEdit*>("edtShortcut");
        save = dialog.findChild<QPushButton*>("btnKeySave");
        defaults = dialog.findChild<QPushButton*>("btnKeyDefaults");
    }
    // Clicks the entry shown as text.
    void Click(const QString& text) {
        // The match is on the whole text, including the blank that ends each entry, as in
        // "DeleteLine - Ctrl+Y ".
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // An entry scrolled out of view has its rectangle outside the viewport, and a click at
        // that centre would miss it.
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    }
    // Chooses the entry shown as text and saves it with the shortcut typed.
    void Rebind(const QString& text, const QString& keys) {
        // The click has to come first: choosing an entry fills the shortcut field with its present
        // keys, which would overwrite keys set earlier.
        Click(text);
        shortcut->setText(keys);
        save->click();
    }

    // These widgets belong to the dialog, so a page must not be used after its dialog is
    // destroyed.
    QListWidget* list;
    QComboBox* action;
    QLineEdit* shortcut;
    QPushButton* save;
    QPushButton* defaults;
};

// Returns the whole file as text, so comparing two results shows whether anything at all was
// written differently in between.
std::string MapFile(Harness& h) {
    return ReadFile(h.options->KeystrokePath());
}

}  // namespace

// Each test starts with a harness of its own, so a changed map in one does not reach the next. The
// first works on the options page and the file behind it. The others press keys or trigger menu
// items and read the outcome from the editor's text, caret and bookmarks.
class KeystrokesTest : public QObject {
    Q_OBJECT
  private slots:
    void pageSavesAShortcutAndRefusesOneAlreadyTaken() {
        Harness h;
        // Taken before anything is changed, this copy serves twice: to show that a refused
        // shortcut writes nothing, and that restoring the defaults brings back the same file.
        const std::string defaultFile = MapFile(h);
        OptionsDialog dialog(*h.options, h.ui);
        KeystrokesPage page(dialog);
        QCOMPARE(page.list->count(), 82);
        QCOMPARE(page.list->item(0)->text(), QString("BlockIndent - Shift+Ctrl+I "));
        QCOMPARE(page.action->placeholderText(), QString("Select Action"));
        QCOMPARE(page.action->currentIndex(), -1);

        // Nothing is chosen yet, as the index of -1 shows, so Save has no entry to work on and
        // answers with a message.
        page.save->click();
        QCOMPARE(h.MessageTexts(), QStringList{"Select Keystroke first"});

        page.Click("DeleteLine - Ctrl+Y ");
        QCOMPARE(page.action->currentText(), QString("DeleteLine"));
        QCOMPARE(page.shortcut->text(), QString("Ctrl+Y"));
        page.shortcut->setText("Ctrl+Left");  // WordLeft's
        page.save->click();
        QCOMPARE(h.MessageTexts().last(), QString("Shortcut already exists"));
        QVERIFY(h.ui.messages.back().type == MessageType::Error);
        QCOMPARE(MapFile(h), defaultFile);

        // The entry is looked up under its old text, so this also shows that the refused shortcut
        // left the list unchanged.
        page.Rebind("DeleteLine - Ctrl+Y ", "Ctrl+K");
        QCOMPARE(page.list->findItems("DeleteLine - Ctrl+K ", Qt::MatchExactly).size(), 1);
        // Reading the file into a fresh map checks that what was written can be loaded again and
        // equals the map in memory. Save on this page writes at once: the dialog is never
        // committed in this test.
        KeystrokeMap written;
        QVERIFY(written.LoadKeystrokes(h.options->KeystrokePath()).value());
        QCOMPARE(written.Items(), h.options->Keystrokes().Items());
        QVERIFY(MapFile(h) != defaultFile);

        // The first click is answered with No and must leave the changed file alone. The second
        // has no queued answer and goes through.
        h.ui.QueueAnswer(Answer::No);
        page.defaults->click();
        QCOMPARE(h.MessageTexts().last(), QString("Are you sure you want to restore defaults?"));
        QVERIFY(MapFile(h) != defaultFile);
        page.defaults->click();  // Yes
        QCOMPARE(MapFile(h), defaultFile);
        QCOMPARE(page.list->findItems("DeleteLine - Ctrl+Y ", Qt::MatchExactly).size(), 1);
    }

    void aRemappedKeyRunsItsCommandAfterOk() {
        Harness h;
        h.Type("one");
        h.Key(Qt::Key_Return);
        h.Type("two");
        // DeleteLine works on the caret's line, so the caret is put on "one" and the expected
        // remainder is "two".
        h.Editor().MoveCaretTo(0);
        // The handler takes the user's place while the options window is up, so it must be
        // registered before the command is triggered. It returns the result of Commit, as pressing
        // OK would.
        h.dialogRunner.On<OptionsDialog>([](OptionsDialog& dialog) {
            KeystrokesPage(dialog).Rebind("DeleteLine - Ctrl+Y ", "Ctrl+K");
            return dialog.Commit();
        });
        h.Trigger(quodex::gui::cmd::kOptions);
        h.Key(Qt::Key_Y, Qt::ControlModifier);  // no longer bound
        QCOMPARE(h.EditorText(), std::string("one\r\ntwo"));
        h.Key(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(h.EditorText(), std::string("two"));
    }

    // Each row gives the starting caret, the key with its modifiers, and the text and caret
    // expected afterwards. All rows start from "alpha beta", where "beta" begins at position 6 and
    // the text ends at 10. A row's values must follow the order of the columns.
    void defaultKeysRunTheirCommands_data() {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");
        // The modifiers are held as plain numbers to fit the int column, and the test turns them
        // back into Qt flags.
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        QTest::newRow("WordLeft") << 10 << int(Qt::Key_Left) << ctrl << "alpha beta" << 6;
        QTest::newRow("SelWordLeft extends")
            << 10 << int(Qt::Key_Left) << (ctrl | shift) << "alpha beta" << 6;
        QTest::newRow("EditorTop") << 10 << int(Qt::Key_Home) << ctrl << "alpha beta" << 0;
        QTest::newRow("LineStart") << 10 << int(Qt::Key_Home) << 0 << "alpha beta" << 0;
        // The blank after the word goes with it: "alpha " is removed from position 0 and "beta" is
        // left.
        QTest::newRow("DeleteWord") << 0 << int(Qt::Key_T) << ctrl << "beta" << 0;
        QTest::newRow("DeleteLastWord") << 10 << int(Qt::Key_Backspace) << ctrl << "alpha " << 6;
        // From position 5 the blank and "beta" are cut, and the caret stays where it was.
        QTest::newRow("DeleteEOL") << 5 << int(Qt::Key_Y) << (ctrl | shift) << "alpha" << 5;
        // A line break counts as two positions, CR and LF, so the caret moves from 5 to 7.
        QTest::newRow("LineBreak on Ctrl+M")
            << 5 << int(Qt::Key_M) << ctrl << "alpha\r\n beta" << 7;
        QTest::newRow("Paste on Shift+Ins")
            << 0 << int(Qt::Key_Insert) << shift << "alpha alpha beta" << 6;
    }

    void defaultKeysRunTheirCommands() {
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, caretAfter);
        Harness h;
        h.Type("alpha beta");
        // Copied with Ctrl+Ins: "alpha " on the clipboard for the paste.
        h.Editor().SelectRange(0, 6);
        h.Key(Qt::Key_Insert, Qt::ControlModifier);
        // Selecting the range for the copy moved the caret, so the row's starting position is set
        // after it. Every row goes through the copy, though Paste alone needs it.
        h.Editor().MoveCaretTo(caret);
        h.Key(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QString::fromStdString(h.EditorText()), text);
        // CaretPosition yields a long, and QCOMPARE wants both sides to be of one type, hence the
        // conversion.
        QCOMPARE(h.Editor().CaretPosition(), long(caretAfter));
    }

    void bookmarkKeysGoThroughTheWindowsCommands() {
        Harness h;
        for (const char* line : {"a", "b"}) {
            h.Type(line);
            h.Key(Qt::Key_Return);
        }
        h.Type("c");
        QCOMPARE(h.Editor().CaretLine(), 2);
        h.Key(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
        QAction* set1 = h.Window().Commands().Action("aSetBookmark1");
        QVERIFY(set1->isChecked());
        // The caret leaves the marked line first. Otherwise the jump back with Ctrl+1 could not be
        // told from a key that does nothing.
        h.Editor().MoveCaretTo(0);
        h.Key(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(h.Editor().CaretLine(), 2);
        h.Key(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);  // on its line: taken away
        QVERIFY(!set1->isChecked());
        QVERIFY(h.Editor().Bookmarks().empty());
    }

    void editMenuMirrorsTheWordAndLineKeys() {
        Harness h;
        QMenu* edit = h.Window().Commands().FindMenu("&Edit");
        QStringList last;
        const QList<QAction*> entries = edit->actions();
        // The mirrored items are the last ten of the menu, so the test counts from the end and is
        // not disturbed by items added above them. An item added below them would shift the
        // window.
        for (qsizetype i = entries.size() - 10; i < entries.size(); ++i)
            last << entries[i]->text();
        // The list stands in parentheses of its own because the preprocessor would take the commas
        // inside the braces for further macro arguments.
        QCOMPARE(last, (QStringList{"WordLeft  (Ctrl+Left)", "SelWordLeft  (Shift+Ctrl+Left)",
                                    "WordRight  (Ctrl+Right)", "SelWordRight  (Shift+Ctrl+Right)",
                                    "LineStart  (Home)", "SelLineStart  (Shift+Home)",
                                    "LineEnd  (End)", "SelLineEnd  (Shift+End)",
                                    "DeleteWord  (Ctrl+T)", "DeleteLine  (Ctrl+Y)"}));
        h.Type("alpha beta");
        // The tenth entry from the end is WordLeft. It moves the caret from 10, the end of the
        // text, to 6, the start of "beta".
        entries[entries.size() - 10]->trigger();
        QCOMPARE(h.Editor().CaretPosition(), 6L);
        // The last entry is DeleteLine, which empties a text of a single line.
        entries.back()->trigger();
        QCOMPARE(h.EditorText(), std::string());
    }
};

QTEST_MAIN(KeystrokesTest)
#include "keystrokes_test.moc"
