// Tools > Window Macros on a real X server: a virtual one (Xvfb) of the test's own, started
// before the application so that Qt, the recorder and the test's own "user" (XTest on a
// connection of its own) all meet on it. Keys the user types are recorded, written, and played
// back into the editor; the user's Escape ends a playback, the macro's own Escape does not.
// Skipped when Xvfb is not installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"
#include "macros/desktop_macro_file.h"
#include "macros/desktop_macros.h"

// Xlib last: its macros clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef None
#undef Bool
#undef Status
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef Unsorted
#undef Success

using quodex::testing::Harness;

namespace {

// An Xvfb of the test's own, on a display number it picks itself (-displayfd), ended with the
// test, and with it when the test dies (PR_SET_PDEATHSIG).
class VirtualServer {
  public:
    VirtualServer() {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(ready[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        std::string number;
        pollfd readable{ready[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && ::poll(&readable, 1, 10000) == 1 && ::read(ready[0], &c, 1) == 1 &&
               c != '\n')
            number += c;
        ::close(ready[0]);
        if (number.empty()) {
            Stop();
            return;
        }
        display_ = ":" + number;
    }
    ~VirtualServer() { Stop(); }
    VirtualServer(const VirtualServer&) = delete;
    VirtualServer& operator=(const VirtualServer&) = delete;

    // Empty when Xvfb is missing or did not start.
    const std::string& Name() const { return display_; }

  private:
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string display_;
};

VirtualServer* server = nullptr;

// The user at the keyboard: key presses made with XTest on a connection of its own.
class User {
  public:
    User() : display_(XOpenDisplay(nullptr)) {}
    ~User() {
        if (display_)
            XCloseDisplay(display_);
    }
    User(const User&) = delete;
    User& operator=(const User&) = delete;
    bool Ready() const { return display_ != nullptr; }

    unsigned Code(KeySym key) { return XKeysymToKeycode(display_, key); }
    void Press(KeySym key, bool down) {
        XTestFakeKeyEvent(display_, Code(key), down ? 1 : 0, CurrentTime);
        // Processed by the server before the test goes on.
        XSync(display_, 0);
    }
    void Tap(KeySym key) {
        Press(key, true);
        Press(key, false);
    }
    // True when any key is down on the server's keyboard.
    bool AnyKeyDown() {
        char keys[32];
        XQueryKeymap(display_, keys);
        for (char k : keys)
            if (k != 0)
                return true;
        return false;
    }

  private:
    ::Display* display_;
};

quodex::gui::DesktopMacros& MacrosOf(Harness& h) {
    auto* macros = h.Window().findChild<quodex::gui::DesktopMacros*>("desktopMacros");
    if (!macros)
        qFatal("no desktop macros in the window");
    return *macros;
}

bool Enabled(Harness& h, const char* id) {
    return h.Window().Commands().Action(id)->isEnabled();
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The editor with the keyboard's focus, as when the user works in it.
bool FocusEditor(Harness& h) {
    h.Window().activateWindow();
    if (!QTest::qWaitForWindowActive(&h.Window(), 5000))
        return false;
    h.Editor().setFocus();
    return QTest::qWaitFor([&h] { return h.Editor().hasFocus(); }, 5000);
}

}  // namespace

class DesktopMacrosXvfbTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (!server || server->Name().empty())
            QSKIP("Xvfb is not installed or did not start: no X server to record from");
    }

    void TypedKeysAreRecordedWrittenAndPlayedBack() {
        Harness h;
        User user;
        QVERIFY(user.Ready());
        QVERIFY(FocusEditor(h));

        h.Trigger("aRecMac");
        QVERIFY(h.ui.messages.empty());
        QVERIFY(Enabled(h, "aStopMac") && !Enabled(h, "aRecMac") && !Enabled(h, "aPlayMac"));
        // Before the first key, a pause the recording keeps.
        QTest::qWait(300);
        for (KeySym key : {XK_a, XK_b, XK_c})
            user.Tap(key);
        // The last event recorded is never played back: a Shift tap ends the recording, so
        // only its press plays, and is then let go.
        user.Tap(XK_Shift_L);
        QTRY_COMPARE(h.EditorText(), std::string("abc"));
        h.Trigger("aStopMac");
        QVERIFY(h.ui.messages.empty());
        QVERIFY(Enabled(h, "aRecMac") && Enabled(h, "aPlayMac") && !Enabled(h, "aStopMac"));

        const std::string file = MacrosOf(h).CurrentFile();
        QCOMPARE(file, h.home->Path() + "temp/desktop-macros/~tmpMac.emc");
        QCOMPARE(ModeOf(file), 0600u);
        QCOMPARE(ModeOf(h.home->Path() + "temp/desktop-macros"), 0700u);
        const auto events = quodex::ReadDesktopMacro(file);
        QVERIFY(events.ok());
        QCOMPARE(quodex::testing::ReadFile(file).size(), 8 * quodex::kDesktopEventBytes);
        const quodex::DesktopEvent& first = events.value().front();
        QCOMPARE(first.message, quodex::kDesktopKeyPress);
        QCOMPARE(first.paramL, user.Code(XK_a));
        QVERIFY2(first.time >= 300, std::to_string(first.time).c_str());
        QCOMPARE(events.value().back().message, quodex::kDesktopKeyRelease);
        QCOMPARE(events.value().back().paramL, user.Code(XK_Shift_L));

        h.Editor().clear();
        QSignalSpy finished(&MacrosOf(h), &quodex::gui::DesktopMacros::playbackFinished);
        h.Trigger("aPlayMac");
        // Recorded here: it plays without a question.
        QVERIFY(h.ui.messages.empty());
        QVERIFY(!Enabled(h, "aPlayMac"));
        QVERIFY(finished.wait(10000));
        QTRY_COMPARE(h.EditorText(), std::string("abc"));
        QVERIFY(Enabled(h, "aPlayMac"));
        QVERIFY(!user.AnyKeyDown());

        // Recorded and not saved: a new recording asks first; Cancel ends it there.
        h.ui.QueueAnswer(quodex::Answer::Cancel);
        h.Trigger("aRecMac");
        QCOMPARE(h.MessageTexts(), QStringList{"Do you want to save your current macro?"});
        QCOMPARE(h.ui.messages[0].buttons, quodex::MessageButtons::YesNoCancel);
        QVERIFY(Enabled(h, "aRecMac") && !Enabled(h, "aStopMac"));
    }

    void TheUsersEscapeEndsAPlaybackTheMacrosOwnDoesNot() {
        Harness h;
        User user;
        QVERIFY(user.Ready());
        QVERIFY(FocusEditor(h));
        using quodex::DesktopEvent;
        const std::uint32_t esc = user.Code(XK_Escape);
        const std::uint32_t a = user.Code(XK_a);
        const std::uint32_t b = user.Code(XK_b);
        const std::vector<DesktopEvent> macro{{quodex::kDesktopKeyPress, esc, 0, 0, 0},
                                              {quodex::kDesktopKeyRelease, esc, 0, 5, 0},
                                              {quodex::kDesktopKeyPress, a, 0, 10, 0},
                                              {quodex::kDesktopKeyRelease, a, 0, 15, 0},
                                              {quodex::kDesktopKeyPress, b, 0, 600000, 0},
                                              {quodex::kDesktopKeyRelease, b, 0, 600005, 0},
                                              {quodex::kDesktopKeyPress, b, 0, 600010, 0}};
        const std::string file = h.MakeFile("late.wmc", quodex::EncodeDesktopEvents(macro));
        h.dialogs.opens.push_back({file});
        h.Trigger("aOpenMac");

        QSignalSpy finished(&MacrosOf(h), &quodex::gui::DesktopMacros::playbackFinished);
        h.ui.QueueAnswer(quodex::Answer::Yes);
        h.Trigger("aPlayMac");
        QCOMPARE(h.MessageTexts(),
                 QStringList{"This macro was not recorded here: it replays 6 mouse and keyboard "
                             "events over 600.0 seconds. Play it?"});
        QTRY_COMPARE(h.EditorText(), std::string("a"));
        // Only one recording or playback at a time.
        h.Trigger("aRecMac");
        QCOMPARE(h.MessageTexts().back(), QString("Error Starting Macro."));
        QVERIFY(!Enabled(h, "aPlayMac") && !Enabled(h, "aStopMac"));
        QVERIFY(finished.isEmpty());

        user.Tap(XK_Escape);
        QVERIFY(finished.wait(5000));
        QCOMPARE(h.EditorText(), std::string("a"));
        QVERIFY(Enabled(h, "aPlayMac"));
        QVERIFY(!user.AnyKeyDown());
    }
};

int main(int argc, char** argv) {
    VirtualServer virtualServer;
    server = &virtualServer;
    if (!virtualServer.Name().empty()) {
        qputenv("DISPLAY", QByteArray::fromStdString(virtualServer.Name()));
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    DesktopMacrosXvfbTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_macros_xvfb_test.moc"
