// Start-up and exit: the command line, the window settings kept between runs, the debug log
// and the recent files menu.
#include <QMenu>
#include <QSplitter>
#include <QTest>

#include <cmath>
#include "app/program_folder.h"
#include "app/recent_files_menu.h"
#include "app/tools_panel.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "options/debug_log.h"

using quodex::testing::FileExists;
using quodex::testing::Harness;
using quodex::testing::ReadFile;

class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs commandLine once for each row added here, and QFETCH picks the columns by the
    // names given. FILE stands for the path of a file that is made anew for each row.
    void commandLine_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("debugLog");
        QTest::newRow("nothing") << ""
                                 << "Quodex - Untitled" << QStringList() << false;
        // A bare path opens the file read-only, and /e in front of it opens the file for editing,
        // which shows as the missing mark in the title.
        QTest::newRow("a file") << "FILE"
                                << "big.log (ReadOnly)" << QStringList() << false;
        QTest::newRow("/e") << "/e FILE"
                            << "big.log" << QStringList() << false;
        QTest::newRow("/d opens nothing") << "/d FILE"
                                          << "Quodex - Untitled" << QStringList() << true;
        QTest::newRow("/a opens") << "/a FILE"
                                  << "big.log (ReadOnly)" << QStringList() << false;
        // The last argument is taken as the path, even when it looks like a switch: "/e" becomes a
        // path whose file name is "e", so that is the title, and big.log is not the document
        // shown.
        QTest::newRow("a switch after the file is the file")
            << "FILE /e"
            << "e" << QStringList{"You must open a file first?"} << false;
    }
    void commandLine() {
        QFETCH(QString, arguments);
        QFETCH(QString, title);
        QFETCH(QStringList, messages);
        QFETCH(bool, debugLog);
        // Declared before the harness, so the folder is removed only after the window that has the
        // file open is gone.
        quodex::testing::TempDir files;
        const std::string path = files / "big.log";
        quodex::testing::WriteFile(path, Harness::Numbered(10));
        QString line = "/opt/quodex/quodex " + arguments;
        line.replace("FILE", QString::fromStdString(path));
        // With no arguments the line would end in a blank; trimming leaves the program path alone.
        Harness h(Harness::Blocks(3), line.trimmed().toStdString());
        // One document in every row: an opened file takes the place of the untitled one instead of
        // joining it.
        QCOMPARE(h.Docs().Count(), 1);
        QCOMPARE(h.Window().windowTitle(), title);
        QCOMPARE(h.MessageTexts(), messages);
        QCOMPARE(h.Window().Logger().Enabled(), debugLog);
    }

    void printSwitchOpensAndEnds() {
        quodex::testing::TempDir files;
        const std::string path = files / "a.txt";
        quodex::testing::WriteFile(path, "a\r\n");
        Harness h({}, "quodex /p " + path);
        QCOMPARE(h.Window().windowTitle(), QString("a.txt"));
        // The window closes itself from the event loop, so the title can still be checked before
        // this line, and QTRY_VERIFY keeps processing events until the window is hidden or its
        // time runs out.
        QTRY_VERIFY(!h.Window().isVisible());
        QCOMPARE(h.Docs().Count(), 0);
    }

    void debugLogCollectsTheFlowAndIsWrittenAtExit() {
        quodex::testing::TempDir files;
        const std::string path = files / "a.log";
        quodex::testing::WriteFile(path, Harness::Numbered(5));
        // The harness takes one function for the options, so this one switches the log on and then
        // applies the usual blocks itself. The option has to be set before start-up, or the first
        // entries would be lost.
        auto debugOn = [](quodex::Tfopts& o) {
            (void)o.WriteSettingBool("fQXEdit", "DEBUGLOG", true);
            Harness::Blocks(3)(o);
        };
        Harness h(debugOn, "quodex /a " + path);
        QStringList entries;
        for (const auto& e : h.Window().Logger().Entries())
            entries << QString::fromStdString(e.substr(22));  // after the time stamp and " > "
        // The whole list is compared, so order, spelling and the trailing blank of each entry
        // count. A new log call on this path needs its entry here.
        QCOMPARE(entries, (QStringList{
                              QString::fromStdString("quodex /a " + path + " "),
                              "Creating File Association .log ",
                              "Set Current Tab is file is already open ",
                              "OpenFileAsLargge editmode = 0 ",
                              "Set Current Highlighter ",
                              "Set Current Tab ",
                          }));
        // The logger is reached through the window, so the path must be fetched before the window
        // is destroyed; it is the destruction that writes the file.
        const std::string logFile = h.Window().Logger().FilePath(std::chrono::system_clock::now());
        h.window.reset();
        QVERIFY(FileExists(logFile));
    }

    void windowSettingsAreKeptBetweenRuns() {
        // The home outlives all three runs, while each block destroys its harness before the next
        // starts. Size, place and state can therefore pass from run to run only through what was
        // stored.
        quodex::testing::ScopedProgramHome home;
        {
            Harness h({}, "quodex", false);
            QCOMPARE(h.Window().size(), QSize(735, 563));
            h.Window().resize(700, 500);
            h.Window().move(40, 50);
            h.window->close();
        }
        {
            Harness h({}, "quodex", false);
            QCOMPARE(h.Window().size(), QSize(700, 500));
            QCOMPARE(h.Window().pos(), QPoint(40, 50));
            QVERIFY(!h.Window().isMaximized());
            h.Window().showMaximized();
            h.window->close();
        }
        {
            Harness h({}, "quodex", false);
            QVERIFY(h.options->StartMaximized());
            QVERIFY(h.Window().isMaximized());
            // The width from before maximizing is kept, not the maximized one, so the window has a
            // normal size to return to.
            QCOMPARE(h.options->ReadSettingInt("fQXEdit", "width", 0), 700);
        }
    }

    void toolsPanelShowsHidesAndDocks() {
        Harness h;
        quodex::gui::ToolsPanel& tools = h.Window().Tools();
        QAction* toggle = h.Window().Commands().Action("aShowTools");
        QCOMPARE(toggle->text(), QString("Show &Tools"));
        QVERIFY(!tools.IsShown());
        QVERIFY(!tools.isEnabled());
        // A hidden panel is squeezed to two pixels and disabled.
        QCOMPARE(tools.height(), 2);
        // The document area: the tab strip, the editor and the viewer pane beside it.
        const int editorHeight = h.Window().ViewerSplitter().parentWidget()->height();
        toggle->trigger();
        QVERIFY(tools.IsShown());
        QVERIFY(toggle->isChecked());
        // A third of the editor's height, less what the wider splitter handle takes.
        QVERIFY(std::abs(tools.height() - static_cast<int>(std::lround(editorHeight / 3.0))) <= 4);
        toggle->trigger();
        QVERIFY(!tools.IsShown());
        QVERIFY(!toggle->isChecked());

        QWidget results;
        results.setWindowTitle("Results");
        h.Window().DockToolWindow(&results);
        // Docking the same widget twice must leave one tab, and docking alone shows the panel that
        // was just hidden.
        h.Window().DockToolWindow(&results);
        QCOMPARE(tools.count(), 1);
        QCOMPARE(tools.tabText(0), QString("Results"));
        QVERIFY(tools.IsShown());
        results.close();  // a docked window hides the panel instead of closing
        QVERIFY(!tools.IsShown());
        // removeTab does not delete the page, and clearing the parent makes sure no Qt parent
        // deletes a widget that lives on the stack.
        tools.removeTab(0);
        results.setParent(nullptr);
    }

    void recentFilesListTheLastOpenedFirst() {
        Harness h;
        const std::string a = h.MakeFile("a.txt", "a");
        const std::string b = h.MakeFile("b - c.txt", "b");
        QVERIFY(h.Docs().OpenDocument(a, false));
        QVERIFY(h.Docs().OpenDocument(b, false));
        QVERIFY(!h.Docs().OpenDocument(a, false));  // already open: the list does not change
        QMenu* menu = h.Window().Recent().Menu();
        QCOMPARE(menu->title(), QString("&Recent Files"));
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[0]->text(), QString::fromStdString("0 - " + b));
        QCOMPARE(menu->actions()[1]->text(), QString::fromStdString("1 - " + a));
        // The list is already on disk while the program runs, newest first, with a CRLF after each
        // path.
        QCOMPARE(ReadFile(quodex::ProgramFolder() + "recent.lst"), b + "\r\n" + a + "\r\n");

        // Opening b again returns false but must make it the current document. Otherwise the close
        // below would take a, and the menu entry for b would open nothing new.
        QVERIFY(!h.Docs().OpenDocument(b, false));
        h.Trigger("aclosefile");
        QCOMPARE(h.Docs().Count(), 1);
        // The entry reads "0 - " and then the path, so only the first " - " may be cut at; cutting
        // at the last one would leave "c.txt".
        menu->actions()[0]->trigger();  // a path holding " - " opens whole
        QCOMPARE(h.Docs().Count(), 2);
        QCOMPARE(h.Docs().Current()->Filename(), b);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
