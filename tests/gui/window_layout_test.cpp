// How the main window presents itself: the menus in order with their groups, the toolbars and
// icons, the title, the tabs' close buttons, and windows wide enough for what they hold.
#include <sys/stat.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include "app/document_tabs.h"
#include "app/file_dialogs.h"
#include "gui_fixture.h"
#include "options/options_dialog.h"
#include "search/file_list_window.h"
#include "search/file_search.h"

using quodex::Answer;
using quodex::MessageButtons;
using quodex::MessageType;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

namespace {

// Checks the main window and its dialogs by reading the live Qt objects. Entries and Buttons turn
// a menu or toolbar into a list of strings that is compared whole, so a moved command or separator
// fails the test as surely as a missing one. TopMenus and AllMenus supply the menus for the checks
// that cover the whole window. Each test builds its own Harness, so tabs, menus and queued answers
// do not carry over to the next; the width tests compare column widths with text measured in the
// widget's own font.
constexpr const char* kSeparator = "---";

// A menu's entries as the user reads them, separators as "---".
QStringList Entries(const QMenu* menu) {
    QStringList texts;
    // Hidden entries are left out, hidden separators too. If a whole group is hidden but the
    // separators around it are not, they end up side by side here, which everyMenuIsWellFormed
    // rejects.
    for (const QAction* entry : menu->actions())
        if (entry->isVisible())
            texts << (entry->isSeparator() ? QString(kSeparator) : entry->text());
    return texts;
}

// A toolbar's commands by id, separators as "---".
QStringList Buttons(const QToolBar* bar) {
    QStringList ids;
    // Unlike Entries, this keeps hidden buttons. The id is the action's objectName, so the
    // expected lists do not depend on captions.
    for (const QAction* entry : bar->actions())
        ids << (entry->isSeparator() ? QString(kSeparator) : entry->objectName());
    return ids;
}

// Keeps the order of the menu bar, which the order test relies on. Entries that are hidden or open
// no menu are passed over.
QList<QMenu*> TopMenus(quodex::gui::TfQXEdit& window) {
    QList<QMenu*> menus;
    for (QAction* entry : window.menuBar()->actions())
        if (entry->menu() && entry->isVisible())
            menus << entry->menu();
    return menus;
}

// Every menu of the menu bar and their submenus.
QList<QMenu*> AllMenus(quodex::gui::TfQXEdit& window) {
    QList<QMenu*> menus = TopMenus(window);
    // The list grows while it is walked: size() is read again on each pass, so appended submenus
    // are visited in their turn, however deep they are nested. An index is used because appending
    // may move the list's storage and leave an iterator dangling. Submenus of hidden entries are
    // included.
    for (int i = 0; i < menus.size(); ++i)
        for (QAction* entry : menus[i]->actions())
            if (entry->menu())
                menus << entry->menu();
    return menus;
}

// The letter after a single '&', lower-cased; none for "Save && Close".
QChar Accelerator(const QString& caption) {
    // Stopping one short of the end keeps caption[i + 1] in range, so a lone '&' at the end counts
    // as no accelerator.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return caption[i + 1].toLower();
        // Steps over the second '&' of a pair, which Qt draws as a plain '&'. In "Save && Close"
        // the pair is at 5 and 6: i becomes 6 here and the loop goes on at 7, so the space after
        // the pair is not taken for a letter.
        ++i;
    }
    // A null QChar means no accelerator. Callers have to test for it before comparing, because two
    // captions without a letter would otherwise seem to share one.
    return {};
}

// The style decides on which side of a tab the close button sits, so both are tried, right first.
// The result is null when neither side holds a button.
QAbstractButton* CloseButton(QTabBar& tabs, int index) {
    for (auto side : {QTabBar::RightSide, QTabBar::LeftSide})
        if (auto* button = qobject_cast<QAbstractButton*>(tabs.tabButton(index, side)))
            return button;
    return nullptr;
}

// The Edit menu's last items: the keystroke map's word and line commands, as at start-up.
QStringList KeystrokeMapItems() {
    // The two spaces before each bracket are part of the caption and are compared exactly.
    return {"WordLeft  (Ctrl+Left)",   "SelWordLeft  (Shift+Ctrl+Left)",
            "WordRight  (Ctrl+Right)", "SelWordRight  (Shift+Ctrl+Right)",
            "LineStart  (Home)",       "SelLineStart  (Shift+Home)",
            "LineEnd  (End)",          "SelLineEnd  (Shift+End)",
            "DeleteWord  (Ctrl+T)",    "DeleteLine  (Ctrl+Y)"};
}

}  // namespace

// QTest runs the private slots as tests. A slot ending in _data is not a test itself: it fills the
// rows for the slot whose name it extends, and that slot runs once per row.
class WindowLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void menusComeInTheirOrderWithHelpLast() {
        Harness h;
        QStringList titles;
        for (QMenu* menu : TopMenus(h.Window()))
            titles << menu->title();
        // The parentheses around the list are needed: the preprocessor does not treat braces as
        // grouping, so it would split the macro's arguments at the commas.
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Search", "&View", "&Project", "&Tools",
                                      "&Action", "&Help"}));
        // A menu added later still comes before Help.
        h.Window().Commands().Menu("&Plugins");
        QCOMPARE(h.Window().menuBar()->actions().last()->text(), QString("&Help"));
    }

    // Each menu in the order of its command table, grouped; the File menu opened from the
    // keyboard starts on "&New", not on a submenu, and keeps the recent files just above Exit.
    void menusAreGrouped_data() {
        // The menu column holds the title with its '&', because that is the text FindMenu is
        // given. The column names must match those in QFETCH.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("File") << "&File"
                              << QStringList{"&New",
                                             "New (Template)...",
                                             "&Open",
                                             "Open in &Edit Mode",
                                             "Open as Hex...",
                                             "S&witch to Edit Mode",
                                             "Switch to Hex Mode",
                                             "Open Project Group",
                                             kSeparator,
                                             "&Save",
                                             "Save &As...",
                                             "Save As Template...",
                                             "Save All",
                                             "Save Selection",
                                             "Save && Close",
                                             kSeparator,
                                             "FTP Open...",
                                             "FTP Save",
                                             "FTP Save As...",
                                             kSeparator,
                                             "&Close",
                                             "Close All",
                                             kSeparator,
                                             "Properties...",
                                             "New Window",
                                             kSeparator,
                                             "Printer Setup...",
                                             "Print P&review",
                                             "&Print",
                                             "Send &To",
                                             kSeparator,
                                             "&Recent Files",
                                             "Recent Projects",
                                             kSeparator,
                                             "E&xit"};
        // The keystroke map's items follow "Goto Bookmark" with no separator between them: 17
        // entries here and 10 from KeystrokeMapItems make 27.
        QTest::newRow("Edit")
            << "&Edit"
            << QStringList{"&Undo",        "&Redo",        kSeparator, "Cu&t",
                           "&Copy",        "&Paste",       "&Delete",  "Select &All",
                           kSeparator,     "Block Select", "Indent",   "UnIndent",
                           "Convert Case", "Insert",       kSeparator, "Toggle Bookmark",
                           "Goto Bookmark"} +
                   KeystrokeMapItems();
        QTest::newRow("Search") << "&Search"
                                << QStringList{
                                       "&Find...",      "&Replace...", "Find Next",
                                       "Find Previous", kSeparator,    "Extended Find && Replace",
                                       kSeparator,      "&Goto Line",  "Line Range",
                                       kSeparator,      "&Long Lines", "Next Long Line"};
    }
    void menusAreGrouped() {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        Harness h;
        QCOMPARE(Entries(h.Window().Commands().FindMenu(menu)), entries);
    }

    // In every menu: separators only between entries, never two in a row; no two entries
    // share an accelerator, so a letter always reaches one entry.
    void everyMenuIsWellFormed() {
        Harness h;
        for (QMenu* menu : AllMenus(h.Window())) {
            const QStringList entries = Entries(menu);
            // One test covers many menus, so the failure text carries the menu's title and all its
            // entries.
            const QString where = menu->title() + ": " + entries.join(" | ");
            if (entries.isEmpty())
                continue;
            // first() and last() need a list that is not empty, which the check above ensures.
            QVERIFY2(entries.first() != kSeparator && entries.last() != kSeparator,
                     qPrintable(where));
            for (int i = 1; i < entries.size(); ++i)
                QVERIFY2(!(entries[i] == kSeparator && entries[i - 1] == kSeparator),
                         qPrintable(where));
            // The set is new for each menu, since a letter only has to be unique within the menu
            // that is open.
            QSet<QChar> letters;
            for (const QString& entry : entries) {
                // "Print P&review" and "&Recent Files" both keep their given R: a press of R
                // moves between the two, as Qt does for a shared letter.
                if (entry == "Print P&review")
                    continue;
                const QChar letter = Accelerator(entry);
                // Null is tested first because many entries have no letter, and after the first of
                // them the set contains the null character. Only "Print P&review" is exempt, so
                // another entry with R in the File menu would still clash with "&Recent Files".
                QVERIFY2(letter.isNull() || !letters.contains(letter), qPrintable(where));
                letters.insert(letter);
            }
        }
        QSet<QChar> menuLetters;
        for (QMenu* menu : TopMenus(h.Window())) {
            // There is no null test here, so a second top menu without an accelerator would fail
            // as a duplicate.
            QVERIFY2(!menuLetters.contains(Accelerator(menu->title())), qPrintable(menu->title()));
            menuLetters.insert(Accelerator(menu->title()));
        }
    }

    void toolbarsHoldTheirCommandsWithIcons() {
        Harness h;
        // The ids are compared with their case, so "aopen" and "ASave" must stay as they are
        // registered.
        QCOMPARE(Buttons(h.Window().MainToolbar()),
                 (QStringList{"aFileNew", "aopen", "ASave", "asaveall", kSeparator, "aEditCut",
                              "aEditCopy", "aEditPaste", kSeparator, "aFind", "aReplace",
                              "aFindNext", kSeparator, "aprior", "anext", "aGotoLine"}));
        QCOMPARE(Buttons(h.Window().EditToolbar()),
                 (QStringList{"aEditUndo", "aEditRedo", kSeparator, "aIndent", "aUnIndent",
                              kSeparator, "aSelectMode", "awordwrap", kSeparator, "aSortAsc",
                              "aSortDesc", kSeparator, "aExplorer"}));
        QVERIFY(h.Window().MainToolbar()->isVisible());
        // An icon without an image gives a null pixmap, so this catches a button whose icon is
        // missing. Separators carry none and are let through.
        for (QToolBar* bar : {h.Window().MainToolbar(), h.Window().EditToolbar()})
            for (QAction* button : bar->actions())
                QVERIFY2(button->isSeparator() || !button->icon().pixmap(22).isNull(),
                         qPrintable(button->objectName()));
        // The same icons in the menus.
        QVERIFY(!h.Window().Commands().Action("aexit")->icon().pixmap(16).isNull());
        QVERIFY(!h.Window().windowIcon().pixmap(48).isNull());
        QVERIFY(!h.Window().Tabs().tabIcon(0).pixmap(16).isNull());
    }

    // The title is exactly the document's; nothing is added to it on the way to the title bar.
    void titleFollowsTheCurrentDocument() {
        Harness h;
        const std::string file = h.MakeFile("small.txt", "x\r\n");
        // Takes away write permission before the file is opened; the expected title ends in
        // "(ReadOnly)".
        chmod(file.c_str(), 0444);
        QCOMPARE(h.Window().windowTitle(), QString("Quodex - Untitled"));
        QVERIFY(h.Docs().OpenDocument(file, false));
        QCOMPARE(h.Window().windowTitle(), QString("small.txt (ReadOnly)"));
        h.Trigger("aFileNew");
        QCOMPARE(h.Window().windowTitle(), QString("Quodex - Untitled"));
        // Two documents are open now, so the tab after the new one is the file's. The title has to
        // follow a change of tab as well as an opening.
        h.Trigger("anexttab");
        QCOMPARE(h.Window().windowTitle(), QString("small.txt (ReadOnly)"));
        // The window system appends the application's display name when one is set.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    }

    // A tab's close button closes that tab's document as Close does, with the same question.
    void closeButtonAsksAsCloseDoes_data() {
        // The answer travels as an int, which a QTest column can hold without the enum being
        // registered as a meta type. The test casts it back.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("tabsAfter");
        QTest::newRow("Cancel keeps it")
            << int(Answer::Cancel) << QStringList{"a.txt   ", "b.txt   "};
        QTest::newRow("No closes it unsaved") << int(Answer::No) << QStringList{"b.txt   "};
    }
    void closeButtonAsksAsCloseDoes() {
        QFETCH(int, answer);
        QFETCH(QStringList, tabsAfter);
        Harness h;
        const std::string a = h.MakeFile("a.txt", "one\r\n");
        QVERIFY(h.Docs().OpenDocument(a, true));
        // Typing goes to the current document, so a.txt has to be changed before b.txt is opened.
        h.Type("changed ");
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("b.txt", "two\r\n"), true));
        // With b.txt current, the click falls on a tab in the background. The question must
        // therefore name the clicked tab's document, not the current one.
        QCOMPARE(h.Docs().CurrentIndex(), 1);
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        h.ui.QueueAnswer(static_cast<Answer>(answer));
        QAbstractButton* close = CloseButton(h.Window().Tabs(), 0);
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(h.MessageTexts(), QStringList{"Do you wish to save your changes to \"a.txt\" ?"});
        QCOMPARE(h.ui.messages[0].buttons, MessageButtons::YesNoCancel);
        QStringList tabs;
        for (int i = 0; i < h.Window().Tabs().count(); ++i)
            tabs << h.TabText(i);
        QCOMPARE(tabs, tabsAfter);
        // Neither answer saves, so the file on disk keeps its text in both rows.
        QCOMPARE(ReadFile(a), std::string("one\r\n"));
    }

    // A middle click closes the tab under the mouse; the last one closed leaves a new document.
    void middleClickClosesATab() {
        Harness h;
        QVERIFY(h.Docs().OpenDocument(h.MakeFile("a.txt", "one\r\n"), true));
        QTabBar& tabs = h.Window().Tabs();
        // The click is sent to the tab bar itself, so the position alone tells which tab is meant.
        QTest::mouseClick(&tabs, Qt::MiddleButton, Qt::NoModifier, tabs.tabRect(0).center());
        QVERIFY(h.ui.messages.empty());
        QCOMPARE(h.Docs().Count(), 1);
        // The count would also be 1 if the click had done nothing; the tab's text shows that a.txt
        // is gone.
        QCOMPARE(h.TabText(0), QString("Untitled0   "));
    }

    void optionsWindowShowsEveryPageTab() {
        Harness h;
        quodex::gui::OptionsDialog dialog(*h.options, h.ui, &h.Window());
        dialog.show();
        // The tab rectangles are read only once the dialog is on screen and its layout has been
        // done.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTabBar* bar = dialog.Pages()->tabBar();
        QCOMPARE(bar->count(), 7);
        // A tab that is cut off or scrolled out of the bar has a rectangle reaching beyond the
        // bar's, and fails here.
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
    }

    // Qt's own open dialog shows a long file name whole.
    void openDialogColumnsFitTheirContent() {
        Harness h;
        const QString name =
            "a-rather-long-file-name-of-a-daily-export-from-the-warehouse-of-the-northern-region-"
            "for-the-whole-of-last-year.csv";
        h.MakeFile(name.toStdString(), "x\r\n");
        // These starting values make the last check fail if the dialog or its tree view is never
        // found, as -1 > 0 is false.
        int nameWidth = 0;
        int shownWidth = -1;
        // Read once the folder is listed; the dialog is closed whatever was seen.
        QTimer::singleShot(0, &h.Window(), [&] {
            // OpenFiles blocks in the dialog's own event loop, so the timer is set beforehand and
            // fires inside that loop, when the dialog is the active modal widget.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* view = dialog->findChild<QTreeView*>("treeView")) {
                nameWidth = view->fontMetrics().horizontalAdvance(name);
                (void)QTest::qWaitFor([&] {
                    // The file system model lists a folder in the background. One row means that
                    // the file has arrived, and the width is awaited too because the column can
                    // only be fitted after that. The wait's result is dropped: if it times out,
                    // the width read next fails the final check.
                    return view->model()->rowCount(view->rootIndex()) == 1 &&
                           view->columnWidth(0) > nameWidth;
                });
                shownWidth = view->columnWidth(0);
            }
            // Must run even when no tree view was found, or OpenFiles would not return. Rejecting
            // is also why the list of chosen files is empty below.
            dialog->reject();
        });
        quodex::gui::QtFileDialogs dialogs(&h.Window());
        QVERIFY(dialogs.OpenFiles(h.dir.Path()).empty());
        QVERIFY2(shownWidth > nameWidth, qPrintable(QString::number(shownWidth)));
    }

    void fileListColumnsFitTheirContent() {
        Harness h;
        quodex::gui::TdFileList list(nullptr, {});
        // The widget is kept small so that wide columns must come from the content rather than
        // from spare room.
        list.resize(400, 200);
        const std::string name = "a-rather-long-file-name-of-a-daily-export.csv";
        quodex::FileSearchResult result;
        result.name = name;
        result.folder = "/data/exports/2024/";
        result.line = quodex::LineNumber(1234567);
        result.text = "text";
        list.AddResult(result, false);
        // Called after the result is added, since the widths are taken from what the list then
        // holds.
        list.FitColumns();
        const QFontMetrics metrics(list.font());
        // The column must be strictly wider than the bare text, as a cell also needs some margin
        // around it.
        QVERIFY(list.columnWidth(0) > metrics.horizontalAdvance(QString::fromStdString(name)));
        QVERIFY(list.columnWidth(1) > metrics.horizontalAdvance("/data/exports/2024/"));
        QVERIFY(list.columnWidth(2) > metrics.horizontalAdvance("1234567"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
