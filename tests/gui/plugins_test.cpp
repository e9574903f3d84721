// Plug-ins on the real main window: the sample viewer, tool and action loaded from the program
// folder and doing their jobs, and packages whose library is broken, missing its object or
// outside its folder passed by with their log lines.
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <filesystem>

#include "app/command_ids.h"
#include "app/program_folder.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "hex/hex_window.h"
#include "options/config_keys.h"
#include "plugins/plugin_commands.h"
#include "plugins/plugin_layout.h"
#include "plugins/plugin_window.h"

namespace cmd = quodex::gui::cmd;
namespace fs = std::filesystem;
using quodex::Tfopts;
using quodex::gui::PluginCommands;
using quodex::gui::Tdoleplugin;
using quodex::testing::Harness;
using quodex::testing::WriteFile;

namespace {

// The name is appended without a separator, so the program folder's path has to end in a slash.
// The result ends in one as well, which lets callers append a package name directly.
std::string PluginsFolder() {
    return quodex::ProgramFolder() + "plugins/";
}

// A sample as the build made it, copied into the test's program folder.
void InstallSample(const std::string& name) {
    const fs::path from = fs::path(QUODEX_BUILT_PLUGINS) / name;
    const fs::path to = PluginsFolder() + name;
    // copy_file makes no directories, so the package's folder has to exist first.
    fs::create_directories(to);
    // Without an overwrite option copy_file throws when the target exists, so a sample can be
    // installed once per program folder, and before WriteRegistry writes a registry of its own
    // there.
    fs::copy_file(from / ("lib" + name + ".so"), to / ("lib" + name + ".so"));
    fs::copy_file(from / "plugins.xml", to / "plugins.xml");
}

// Wraps the entries in the outer elements and writes them as the package's registry. Called after
// InstallSample for the same package, it replaces the copied registry and leaves the library,
// which is how a test offers a sample library under another caption, alignment or object name.
void WriteRegistry(const std::string& package, const std::string& entries) {
    fs::create_directories(PluginsFolder() + package);
    WriteFile(PluginsFolder() + package + "/plugins.xml",
              "<plugins><visual>" + entries + "</visual></plugins>");
}

// The window over a program folder that install fills first, with the debug log on.
std::unique_ptr<Harness> WithPlugins(const std::function<void()>& install) {
    // The callable is captured by value, so the harness's setup step holds a copy of its own. What
    // install itself captures by reference must still be alive when the harness runs it.
    return std::make_unique<Harness>([install](Tfopts& options) {
        (void)options.WriteSettingBool(quodex::config::kMainWindowSection,
                                       quodex::config::kDebugLogKey, true);
        install();
    });
}

// A reference cannot stand for a missing object, and QVERIFY returns without a value, so it does
// not fit here; qFatal ends the whole run instead.
PluginCommands& Plugins(Harness& h) {
    auto* plugins = h.Window().findChild<PluginCommands*>();
    if (!plugins)
        qFatal("no plug-in commands");
    return *plugins;
}

// Finds a menu entry by its exact text. A missing menu and a missing caption both give nullptr, so
// a test that expects an entry to be absent cannot tell the two apart.
QAction* Entry(Harness& h, const char* menu, const QString& caption) {
    QMenu* found = h.Window().Commands().FindMenu(menu);
    // Both arms give a list by value, so the loop runs over a copy, and a missing menu means no
    // rounds.
    for (QAction* action : found ? found->actions() : QList<QAction*>())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// The debug log's messages, without their time stamps.
QStringList Logged(Harness& h) {
    QStringList lines;
    for (const std::string& entry : h.Window().Logger().Entries()) {
        // The first " > " ends the time stamp, and the 3 added below is its length. A later " > "
        // inside the message is kept.
        const std::size_t mark = entry.find(" > ");
        QString line = QString::fromStdString(entry.substr(mark + 3));
        // At most one trailing space is dropped, so the messages compare equal to plain text.
        lines << line.chopped(line.endsWith(' ') ? 1 : 0);
    }
    return lines;
}

QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text();
    return rows;
}

}  // namespace

// Every test builds its own window over its own set of packages, so an index given to Choose, Info
// or PluginWindow counts the plug-ins of that test alone; with one plug-in it is 0. Packages must
// be in place before the window exists, which is why they are installed through the harness's
// callback and not in the test body.
class PluginsTest : public QObject {
    Q_OBJECT
  private slots:
    void EachSampleGetsAnEntryInItsMenuAfterASeparator() {
        auto h = WithPlugins([] {
            for (const char* name : {"eventlog", "fields", "uppercase"})
                InstallSample(name);
        });
        QCOMPARE(Plugins(*h).Count(), 3);
        const struct {
            const char* menu;
            const char* caption;
        } entries[] = {{"&Tools", "Document Events"},
                       {"&View", "Line Fields"},
                       {"&Edit", "Upper Case Selection"}};
        for (const auto& e : entries) {
            QAction* entry = Entry(*h, e.menu, e.caption);
            QVERIFY2(entry, e.caption);
            const QList<QAction*> items = h->Window().Commands().FindMenu(e.menu)->actions();
            // An index of 0 would leave no item before the entry, so this check has to come before
            // the next line reads the one at index - 1.
            QVERIFY(items.indexOf(entry) > 0);
            QVERIFY(items[items.indexOf(entry) - 1]->isSeparator());
        }
        // Plug-in 1 is the second of eventlog, fields and uppercase. The install order is also the
        // alphabetical one, so this does not settle which of the two sets the index.
        QCOMPARE(Plugins(*h).Info(1).menu, std::string("Line Fields"));
    }

    void TheViewerShowsTheFieldsOfTheCaretLineBesideTheEditor() {
        auto h = WithPlugins([] { InstallSample("fields"); });
        // The first line is split at tabs and the second at commas, so the viewer is tried with
        // both separators.
        QVERIFY(h->Window().OpenDocument(h->MakeFile("data.txt", "a\tb\tc\r\nx,y\r\n"), false));
        Plugins(*h).Choose(0);
        Tdoleplugin* window = Plugins(*h).PluginWindow(0);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("OLE Plugin"));
        QVERIFY(window->isVisible());
        QVERIFY(h->Window().ViewerPane().isVisible());
        // Index 1 puts the pane after the editor's side of the splitter; a left-aligned viewer
        // gives 0 in the next test.
        QCOMPARE(h->Window().ViewerSplitter().indexOf(&h->Window().ViewerPane()), 1);
        auto* fields = window->findChild<QListWidget*>("fieldsViewer");
        QVERIFY(fields);
        QCOMPARE(Rows(*fields), QStringList({"a", "b", "c"}));

        // An edit is delivered once it is made, with the caret line as it now reads.
        h->Editor().setCursorPosition(1, 3);
        h->Editor().setFocus();
        h->Type(",z");
        // The event loop gets a turn before the rows are read; without it they could still be
        // those from before the edit.
        QCoreApplication::processEvents();
        QCOMPARE(Rows(*fields), QStringList({"x", "y", "z"}));

        // The hex view takes the pane over, and the viewer takes it back.
        h->Trigger(cmd::kHexView);
        auto* hex = h->Window().findChild<quodex::gui::HexWindow*>("TfHexEdit");
        QVERIFY(hex && hex->isVisible());
        QVERIFY(!window->isVisible());
        QSplitter& splitter = h->Window().ViewerSplitter();
        // The pane is squeezed to 50 pixels first, so that the width checked below can come only
        // from choosing the viewer again and not from a size it already had.
        splitter.setSizes({splitter.width() - 50, 50});
        Plugins(*h).Choose(0);
        QVERIFY(window->isVisible());
        QVERIFY(!hex->isVisible());
        // The hidden window was shown again; no second one was made for the same plug-in.
        QCOMPARE(Plugins(*h).PluginWindow(0), window);
        // Half the editor panel again; the splitter's handle takes its few pixels of it.
        const int half = quodex::ViewerPaneWidth(splitter.width());
        // With a half of 400 and a handle of 5 pixels, widths from 395 to 405 would pass.
        QVERIFY2(std::abs(splitter.sizes()[1] - half) <= splitter.handleWidth(),
                 qPrintable(QString("%1 for %2").arg(splitter.sizes()[1]).arg(half)));
    }

    void ALeftViewerPutsThePaneLeftOfTheEditor() {
        auto h = WithPlugins([] {
            InstallSample("fields");
            // This replaces the registry that came with the sample, so the same library is offered
            // once, now aligned left, and index 0 is that entry.
            WriteRegistry("fields",
                          "<v><menu>Fields Left</menu>"
                          "<object>QuodexSamples.FieldsViewer</object>"
                          "<type>viewer</type><align>left</align>"
                          "<location>plugins/fields</location>"
                          "<filename>libfields.so</filename></v>");
        });
        Plugins(*h).Choose(0);
        QCOMPARE(h->Window().ViewerSplitter().indexOf(&h->Window().ViewerPane()), 0);
        QVERIFY(Plugins(*h).PluginWindow(0)->isVisible());
    }

    void TheToolWindowListsDocumentEventsOnceOpened() {
        auto h = WithPlugins([] { InstallSample("eventlog"); });
        const std::string before = h->MakeFile("before.txt", "unseen\r\n");
        // Opened before the tool window exists, this document must leave no row in it; the count
        // of 0 below checks that.
        QVERIFY(h->Window().OpenDocument(before, false));
        Entry(*h, "&Tools", "Document Events")->trigger();
        Tdoleplugin* window = Plugins(*h).PluginWindow(0);
        // A tool gets a top-level window of its own, unlike a viewer, which lives in the pane
        // beside the editor.
        QVERIFY(window && window->isWindow() && window->isVisible());
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window->size(), QSize(360, 240));
        auto* log = window->findChild<QListWidget*>("eventLog");
        QVERIFY(log);
        QCOMPARE(log->count(), 0);

        const std::string file = h->MakeFile("seen.txt", "abc\r\n");
        QVERIFY(h->Window().OpenDocument(file, false));
        h->Editor().setFocus();
        h->Type("x");
        QCoreApplication::processEvents();
        QCOMPARE(Rows(*log), QStringList({QString::fromStdString("Open: " + file),
                                          QString::fromStdString("Change: " + file)}));

        // The changed document is saved as it closes (the question answered Yes); closing the
        // only document then tells of the closed one, and of the new one in its place.
        h->Trigger(cmd::kClose);
        h->Trigger(cmd::kClose);
        const QString closed = QString::fromStdString("Close: " + before);
        // The first two rows were checked above. Both Close rows name before.txt, even though
        // seen.txt was closed first: its closing gives the Save row and a Close row with the
        // document that is left.
        QCOMPARE(Rows(*log).mid(2), QStringList({QString::fromStdString("Save: " + file), closed,
                                                 closed, "Open: (new document)"}));

        // Chosen again it is shown again, where and as large as it is.
        window->hide();
        // The new size differs from the 360 by 240 of the first opening, so finding it unchanged
        // afterwards shows that showing the window again does not reset it.
        window->resize(300, 200);
        Entry(*h, "&Tools", "Document Events")->trigger();
        QCOMPARE(Plugins(*h).PluginWindow(0), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), QSize(300, 200));
    }

    void TheActionUpperCasesTheSelection() {
        auto h = WithPlugins([] { InstallSample("uppercase"); });
        h->Editor().setFocus();
        h->Type("abc def");
        // This selects "abc" out of "abc def"; the rest must keep its case.
        h->Editor().SelectRange(0, 3);
        Entry(*h, "&Edit", "Upper Case Selection")->trigger();
        QCOMPARE(h->EditorText(), std::string("ABC def"));
        QVERIFY(h->MessageTexts().isEmpty());
        // An action does its work without a window, so there is none to find for it.
        QCOMPARE(Plugins(*h).PluginWindow(0), nullptr);
    }

    void BrokenAndStrayLibrariesAreLoggedAndPassedBy() {
        std::string broken, stray;
        // The callback fills broken and stray by reference while the harness is being built; both
        // are read only after that.
        auto h = WithPlugins([&] {
            InstallSample("uppercase");
            WriteRegistry("broken",
                          "<b><menu>Broken</menu><object>X</object><type>tool</type>"
                          "<location>plugins/broken</location>"
                          "<filename>libbroken.so</filename></b>");
            broken = PluginsFolder() + "broken/libbroken.so";
            WriteFile(broken, "not a library\n");
            // Reaching into another package's folder is reaching out of one's own.
            WriteRegistry("stray",
                          "<s><menu>Stray</menu><object>QuodexSamples.UpperCase</object>"
                          "<type>Edit</type><location>plugins/stray</location>"
                          "<filename>../uppercase/libuppercase.so</filename></s>");
            // The good sample's library stays, but its registry now asks for an object the library
            // does not have. That shows only when the entry is chosen, so this plug-in still gets
            // its menu entry.
            WriteRegistry("uppercase",
                          "<n><menu>No Object</menu><object>Nothing.Here</object>"
                          "<type>Edit</type><location>plugins/uppercase</location>"
                          "<filename>libuppercase.so</filename></n>");
            // The refusal names the resolved path, so the expected text needs the canonical one.
            // canonical throws for a path that does not exist, so it comes after the packages are
            // written.
            stray = fs::canonical(PluginsFolder()).string();
        });
        // Only "No Object" is counted; the broken and the stray package are left out.
        QCOMPARE(Plugins(*h).Count(), 1);
        QVERIFY(!Entry(*h, "&Tools", "Broken"));
        QVERIFY(!Entry(*h, "&Edit", "Stray"));
        const QStringList logged = Logged(*h);
        const QString refused = QString::fromStdString("Plugin \"Stray\" refused: " + stray +
                                                       "/uppercase/libuppercase.so is outside its "
                                                       "plug-in folder " +
                                                       stray + "/stray/");
        QVERIFY2(logged.contains(refused), qPrintable(logged.join('\n')));
        // The loader's own reason follows this prefix and its wording is not fixed here, so only
        // the prefix and the library's path are compared.
        const QStringList notLoaded =
            logged.filter(QString::fromStdString("Plugin \"Broken\" could not be loaded: "));
        QCOMPARE(notLoaded.size(), 1);
        QVERIFY(notLoaded[0].contains(QString::fromStdString(broken)));

        // An action whose library has no such object is not executed, and says so.
        Entry(*h, "&Edit", "No Object")->trigger();
        QCOMPARE(h->MessageTexts(), QStringList({"Plug could not be executed"}));
        // The log is read again because the list taken above is a copy from before the entry was
        // chosen.
        QVERIFY(Logged(*h).contains(
            "Plugin \"No Object\" could not be created: its library has no action "
            "\"Nothing.Here\""));
    }
};

QTEST_MAIN(PluginsTest)
#include "plugins_test.moc"
