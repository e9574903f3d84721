// Tools > Window Macros without a desktop to record (offscreen, no DISPLAY): the commands, the
// refusal to record, and the macro files: open, save that never replaces, play with its
// questions. Recording and playing on a real X server: desktop_macros_xvfb_test.cpp.
#include <sys/stat.h>
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "app/command_registry.h"
#include "gui_fixture.h"
#include "macros/desktop_macro_file.h"
#include "macros/desktop_macros.h"

using quodex::testing::Harness;

namespace {

const std::vector<quodex::DesktopEvent> kThreeKeys{{quodex::kDesktopKeyPress, 38, 0, 1500, 0},
                                                   {quodex::kDesktopKeyRelease, 38, 0, 2549, 0},
                                                   {quodex::kDesktopKeyPress, 9, 0, 4000, 0}};

std::string MakeMacro(Harness& h, const std::string& name) {
    return h.MakeFile(name, quodex::EncodeDesktopEvents(kThreeKeys));
}

quodex::gui::DesktopMacros& MacrosOf(Harness& h) {
    auto* macros = h.Window().findChild<quodex::gui::DesktopMacros*>("desktopMacros");
    if (!macros)
        qFatal("no desktop macros in the window");
    return *macros;
}

bool Enabled(Harness& h, const char* id) {
    return h.Window().Commands().Action(id)->isEnabled();
}

}  // namespace

class DesktopMacrosTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Never the desktop of whoever runs the tests.
        qunsetenv("DISPLAY");
    }

    void TheCommandsInTheirMenu() {
        Harness h;
        QMenu* menu = h.Window().Commands().FindMenu("&Tools/Window Macros");
        QVERIFY(menu);
        QStringList rows;
        for (QAction* a : menu->actions())
            rows << a->objectName() + "|" + a->text() + "|" +
                        a->shortcut().toString(QKeySequence::PortableText) + "|" + a->statusTip() +
                        "|" + (a->isEnabled() ? "on" : "off");
        QCOMPARE(rows, QStringList({
                           "aRecMac|Record|Ctrl+Alt+R|Record Mouse & Keyboard Movements|on",
                           "aPlayMac|Play|Ctrl+Alt+P|Playback Mouse & Keyboard Movements|on",
                           "aStopMac|Stop|Ctrl+Alt+S|Stop Recording|off",
                           "aOpenMac|Open||Open Marco|on",
                           "aSaveMac|Save||Save Mouse & Keyboard Movements|on",
                       }));
    }

    void WithoutADesktopRecordingFailsAndStopWritesNothing() {
        Harness h;
        h.Trigger("aRecMac");
        QCOMPARE(h.ui.messages.size(), 1u);
        QCOMPARE(h.ui.messages[0].text, std::string("Error Starting Macro."));
        QCOMPARE(h.ui.messages[0].type, quodex::MessageType::Error);
        QCOMPARE(h.ui.messages[0].buttons, quodex::MessageButtons::Ok);
        QVERIFY(Enabled(h, "aRecMac"));
        QVERIFY(!Enabled(h, "aStopMac"));
        QVERIFY(!Enabled(h, "aPlayMac"));
        // The recording would have gone to the temporary macro, in a folder of the user's own.
        const std::string temp = h.home->Path() + "temp/desktop-macros/~tmpMac.emc";
        QCOMPARE(MacrosOf(h).CurrentFile(), temp);
        QVERIFY(!MacrosOf(h).Saved());

        MacrosOf(h).Stop();
        QCOMPARE(h.MessageTexts().back(), QString("Error Saving Macro File."));
        QVERIFY(!quodex::testing::FileExists(temp));
        QVERIFY(Enabled(h, "aRecMac") && Enabled(h, "aPlayMac") && !Enabled(h, "aStopMac"));
    }

    void SaveNeverReplacesAFileYetMakesItCurrent() {
        Harness h;
        const std::string recorded = MakeMacro(h, "recorded.wmc");
        h.dialogs.opens.push_back({recorded});
        h.Trigger("aOpenMac");
        QCOMPARE(h.dialogs.titles, std::vector<std::string>{"Open Win Macro"});
        QCOMPARE(MacrosOf(h).CurrentFile(), recorded);
        QVERIFY(MacrosOf(h).Saved());

        const std::string existing = h.MakeFile("existing.wmc", "keep me");
        h.dialogs.saves.push_back(existing);
        h.Trigger("aSaveMac");
        QCOMPARE(h.dialogs.titles.back(), std::string("Save Win Macro"));
        QCOMPARE(quodex::testing::ReadFile(existing), std::string("keep me"));
        QCOMPARE(MacrosOf(h).CurrentFile(), existing);
        QVERIFY(MacrosOf(h).Saved());

        const std::string copy = h.dir / "copy.wmc";
        h.dialogs.saves.push_back(copy);
        h.Trigger("aSaveMac");
        QCOMPARE(quodex::testing::ReadFile(copy), std::string("keep me"));
        struct stat st {};
        QCOMPARE(::stat(copy.c_str(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        QCOMPARE(MacrosOf(h).CurrentFile(), copy);

        // Cancelled: nothing changes.
        h.Trigger("aSaveMac");
        QCOMPARE(MacrosOf(h).CurrentFile(), copy);
        QVERIFY(h.ui.messages.empty());
    }

    void PlayAsksForAFileAndAboutAFileFromElsewhere() {
        Harness h;
        QSignalSpy finished(&MacrosOf(h), &quodex::gui::DesktopMacros::playbackFinished);
        // No current file: the open dialog asks; Cancel plays nothing.
        h.Trigger("aPlayMac");
        QCOMPARE(h.dialogs.titles, std::vector<std::string>{"Open Win Macro"});
        QVERIFY(MacrosOf(h).CurrentFile().empty());
        QVERIFY(h.ui.messages.empty());

        // A file this run did not write is described first; No plays nothing.
        const std::string foreign = MakeMacro(h, "foreign.wmc");
        h.dialogs.opens.push_back({foreign});
        h.ui.QueueAnswer(quodex::Answer::No);
        h.Trigger("aPlayMac");
        QCOMPARE(MacrosOf(h).CurrentFile(), foreign);
        QVERIFY(MacrosOf(h).Saved());
        QCOMPARE(h.ui.messages.size(), 1u);
        QCOMPARE(h.ui.messages[0].text,
                 std::string("This macro was not recorded here: it replays 2 mouse and keyboard "
                             "events over 2.5 seconds. Play it?"));
        QCOMPARE(h.ui.messages[0].type, quodex::MessageType::Confirmation);
        QCOMPARE(h.ui.messages[0].buttons, quodex::MessageButtons::YesNo);
        QVERIFY(Enabled(h, "aPlayMac"));

        // A copy of it saved here is no less strange.
        h.dialogs.saves.push_back(h.dir / "again.wmc");
        h.Trigger("aSaveMac");
        h.ui.QueueAnswer(quodex::Answer::No);
        h.Trigger("aPlayMac");
        QCOMPARE(h.ui.messages.size(), 2u);

        // Yes: with no desktop to play on, the failure to start is not reported.
        h.Trigger("aPlayMac");
        QCOMPARE(h.ui.messages.size(), 3u);
        QVERIFY(Enabled(h, "aPlayMac"));

        // An empty file plays nothing and asks nothing.
        h.dialogs.opens.push_back({h.MakeFile("empty.wmc", std::string(19, '\0'))});
        h.Trigger("aOpenMac");
        h.Trigger("aPlayMac");
        QCOMPARE(h.ui.messages.size(), 3u);
        QCOMPARE(finished.count(), 0);
    }
};

QTEST_MAIN(DesktopMacrosTest)
#include "desktop_macros_test.moc"
