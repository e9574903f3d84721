// Tools > Script Macros through the window: Play, Play Multiples, Play Function and Play Last,
// the results window, and the error box.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "app/tools_panel.h"
#include "automation/js_script_engine.h"
#include "automation/result_tool.h"
#include "gui_fixture.h"
#include "options/options_holder.h"

using quodex::gui::TdResultTool;
using quodex::testing::Harness;

namespace {

// Three conditions make up "shown": the tool exists, it is a tab of the tools panel, and the panel
// itself is visible. A widget in a window that was not shown is not visible, so a test that
// expects true has to call show() on the window first.
bool ResultsShown(Harness& h) {
    auto* results = h.Window().findChild<TdResultTool*>("resultTool");
    return results && h.Window().Tools().indexOf(results) >= 0 && h.Window().Tools().isVisible();
}

}  // namespace

// Each test has a Harness of its own and follows one path: write a script to a file, queue that
// file as the answer to the open dialog, trigger the menu action, then read the results text or
// the recorded messages. Trigger returns after the script has ended, so anything that must happen
// during a run is armed beforehand.
class ScriptMacrosTest : public QObject {
    Q_OBJECT
  private slots:
    // The quiet script has to go first: it logs nothing, so the panel must still be hidden after
    // it, and only the second script may bring it up. The first play also has to turn Play Last
    // from disabled to enabled.
    void PlayRunsRunAndShowsTheResultsOnlyWhenThereAreLines() {
        Harness h;
        h.Window().show();
        const std::string quiet = h.MakeFile("quiet.js", "function Run(arg) {}");
        h.dialogs.opens.push_back({quiet});
        QVERIFY(!h.Window().Commands().Action("aSMPlayLast")->isEnabled());
        h.Trigger("aSMPlay");
        QVERIFY(!ResultsShown(h));
        QVERIFY(h.Window().Commands().Action("aSMPlayLast")->isEnabled());

        const std::string loud =
            h.MakeFile("loud.js", "function Run(arg) { Quodex.ResultLog('got ' + arg); }");
        h.dialogs.opens.push_back({loud});
        h.Trigger("aSMPlay");
        // The script logs its argument, so this also fixes what Play hands to the Run function:
        // the text "Test".
        QCOMPARE(h.ResultsText(), QString("got Test"));
        QVERIFY(ResultsShown(h));
    }

    // The file sets n to 0 at its top level and each call adds one. Loading it once and calling
    // Run three times logs 1, 2, 3, while loading it anew for each call would log 1 three times.
    void PlayMultiplesKeepsTheScriptsGlobalsBetweenCalls() {
        Harness h;
        const std::string counter = h.MakeFile(
            "count.js", "var n = 0;\nfunction Run() { n++; Quodex.ResultLog(String(n)); }");
        h.dialogs.opens.push_back({counter});
        h.ui.QueueInput(std::string("3"));
        h.Trigger("aSMPlayMany");
        QCOMPARE(h.ResultsText(), QString("1\n2\n3"));

        h.dialogs.opens.push_back({counter});
        // An entry that is not a number is answered with a message that quotes it.
        h.ui.QueueInput(std::string("x"));
        h.Trigger("aSMPlayMany");
        QCOMPARE(h.MessageTexts().back(), QString("'x' is not a valid integer value"));
    }

    // Two ways of running are mixed here to show that Play Last remembers the function as well as
    // the file. After Play Function with Go it must call Go again and not Run of the same file,
    // and after a plain Play of the other file it must go back to that file's Run.
    void PlayLastRepeatsThePlayOrTheFunctionLastRun() {
        Harness h;
        const std::string a = h.MakeFile("a.js", "function Run() { Quodex.ResultLog('a'); }");
        const std::string b = h.MakeFile("b.js",
                                         "function Run() { Quodex.ResultLog('b'); }\n"
                                         "function Go() { Quodex.ResultLog('b go'); }");
        h.dialogs.opens.push_back({a});
        h.Trigger("aSMPlay");
        h.dialogs.opens.push_back({b});
        h.ui.QueueInput(std::string("Go"));
        h.Trigger("aSMPlayFunc");
        // The "a" logged by the play before is gone: the results hold the lines of the latest run
        // only.
        QCOMPARE(h.ResultsText(), QString("b go"));
        h.Trigger("aSMPlayLast");
        QCOMPARE(h.ResultsText(), QString("b go"));
        h.dialogs.opens.push_back({a});
        h.Trigger("aSMPlay");
        h.Trigger("aSMPlayLast");
        QCOMPARE(h.ResultsText(), QString("a"));
    }

    void MembersAreReachableWithoutTheObjectsName() {
        Harness h;
        const std::string both = h.MakeFile("both.js",
                                            "function Run() { ResultLog('bare ' + FileCount); "
                                            "Quodex.ResultLog('named ' + Quodex.FileCount); }");
        h.dialogs.opens.push_back({both});
        h.Trigger("aSMPlay");
        // No file was opened, yet FileCount is 1, both as a bare name and through the object.
        QCOMPARE(h.ResultsText(), QString("bare 1\nnamed 1"));
    }

    void FindSelectsThroughTheSearchOfTheWindow() {
        // Six lines in blocks of two give the blocks 1-2, 3-4 and 5-6. L5 is outside the block
        // shown at first, so Find has to move on two blocks to reach it.
        Harness h(Harness::Blocks(2));
        QVERIFY(h.Window().OpenDocument(h.MakeFile("f.txt", Harness::Numbered(6)), false));
        const std::string find =
            h.MakeFile("find.js",
                       "function Run() { Find('L5'); ResultLog(SelectedText + ' ' + CaretY); "
                       "ResultLog(String(ProcessStatus('not shown', 1, 2))); }");
        h.dialogs.opens.push_back({find});
        h.Trigger("aSMPlay");
        QCOMPARE(h.ResultsText(), QString("L5 1\ntrue"));
        QCOMPARE(h.ShownBlock(), (std::pair<long long, int>(5, 2)));
    }

    void NoMacroStartsWhileOneRuns() {
        Harness h;
        const std::string busy = h.MakeFile(
            "busy.js", "function Run() { for (var i = 0; i < 20; i++) RefreshDisplay(); }");
        h.dialogs.opens.push_back({busy});
        QAction* play = h.Window().Commands().Action("aSMPlay");
        bool enabledDuringRun = true;
        // The timer must be armed before Trigger, which does not return until the script has
        // ended. It fires when RefreshDisplay lets pending events run, so the lambda sees the
        // action in the middle of the run. The flag starts as true, so the test also fails if the
        // timer does not fire in time.
        QTimer::singleShot(0, [&] { enabledDuringRun = play->isEnabled(); });
        h.Trigger("aSMPlay");
        QVERIFY(!enabledDuringRun);
        QVERIFY(play->isEnabled());
        QVERIFY(h.Window().Commands().Action("aSMPlayLast")->isEnabled());
    }

    void ClosingTheWindowDuringARunWaitsForItsEnd() {
        Harness h;
        h.Window().show();
        const std::string busy = h.MakeFile("busy.js",
                                            "function Run() {\n  for (var i = 0; i < 20; i++) "
                                            "RefreshDisplay();\n  ResultLog('finished');\n}");
        h.dialogs.opens.push_back({busy});
        bool visibleAfterClose = false;
        // As this fires inside the run, close() is called while the script is still on the stack.
        // The flag starts as false, so a close that took effect at once and a timer that did not
        // fire both fail the test.
        QTimer::singleShot(0, [&] {
            h.Window().close();
            visibleAfterClose = h.Window().isVisible();
        });
        h.Trigger("aSMPlay");
        QVERIFY(visibleAfterClose);
        // The script logs this after its loop, so the request to close did not cut the run short.
        QCOMPARE(h.ResultsText(), QString("finished"));
        // The postponed close may need a further turn of the event loop after the run, so this
        // polls instead of checking once.
        QTRY_VERIFY(!h.Window().isVisible());
    }

    void VersionAndHelpWithoutAFile() {
        Harness h;
        const std::string help = h.MakeFile("help.js",
                                            "function Run() {\n  ShowHelp('', '');\n"
                                            "  ResultLog(Version + ' ' + Build);\n"
                                            "  ShowHelp('/nonexistent/help.chm', 'x');\n}");
        h.dialogs.opens.push_back({help});
        h.Trigger("aSMPlay");
        // The log line comes after the first ShowHelp call, so that call did not end the script.
        // The failing call has to be the script's last, because its error stops the run.
        QCOMPARE(h.ResultsText(), QString("0.1.0 0"));
        QCOMPARE(h.MessageTexts().back(),
                 QString::fromStdString(help + " - /nonexistent/help.chm: not an existing file | "
                                               "  ShowHelp('/nonexistent/help.chm', 'x');"));
    }

    void ARunawayScriptStopsAtTheConfiguredTimeOut() {
        // The callback changes the options before the test plays anything, so the time-out is
        // already in force when the looping script starts.
        Harness h([](quodex::Tfopts& options) {
            (void)options.WriteSettingInt("Settings", "edtscrtimeout", 300);
        });
        const std::string loop = h.MakeFile("loop.js", "function Run() {\n  while (true) {}\n}");
        h.dialogs.opens.push_back({loop});
        h.Trigger("aSMPlay");
        // A script that is stopped has no source line to show, so the text ends right after the
        // separator.
        QCOMPARE(h.MessageTexts().back(),
                 QString::fromStdString(loop + " - " + quodex::gui::JsScriptEngine::kTimedOutText +
                                        " | "));
        // The window goes on: the next run works.
        const std::string fine = h.MakeFile("fine.js", "function Run() { ResultLog('ok'); }");
        h.dialogs.opens.push_back({fine});
        h.Trigger("aSMPlay");
        QCOMPARE(h.ResultsText(), QString("ok"));
    }

    void TimeWaitingForTheUserDoesNotCountAgainstTheTimeOut() {
        Harness h([](quodex::Tfopts& options) {
            (void)options.WriteSettingInt("Settings", "edtscrtimeout", 300);
        });
        // Answers are held back by 400 ms, longer than the 300 set as the time-out. The script
        // opens three dialogs in a row, so counting the waits would stop it before its log line.
        h.ui.AnswerAfter(std::chrono::milliseconds(400));
        h.ui.QueueInput(std::string("typed"));
        const std::string ask = h.MakeFile(
            "ask.js",
            "function Run() {\n  var v = InputBox('Title', 'Prompt', 'none');\n"
            "  ShowMessage('seen ' + v);\n  ResultLog(v + ' ' + MessageDialog('ok?', 3));\n}");
        h.dialogs.opens.push_back({ask});
        h.Trigger("aSMPlay");
        // The first word is the queued input passing through InputBox, the second the result of
        // MessageDialog when its question gets the default answer.
        QCOMPARE(h.ResultsText(), QString("typed true"));
        QCOMPARE(h.MessageTexts().back(), QString("ok?"));
    }

    void ProgressRedrawsAtMostEveryTwoSecondsAndStopsOnCancel() {
        Harness h;
        // The cancel is set for the first progress update. The script then runs like this: the
        // first ProcessStatus still returns true and n becomes 1, the second returns false, and
        // the loop ends with 1 in the log.
        h.ui.CancelAtProgress(1);
        const std::string walk = h.MakeFile("walk.js",
                                            "function Run() {\n  ProcessStart('Walking');\n"
                                            "  var n = 0;\n"
                                            "  while (ProcessStatus('line ' + n, n, 1000) && "
                                            "n < 100000) n++;\n"
                                            "  ResultLog(String(n));\n}");
        h.dialogs.opens.push_back({walk});
        h.Trigger("aSMPlay");
        // The first update shows and sees the click, which the next one answers; the window
        // goes with the run.
        QCOMPARE(h.ResultsText(), QString("1"));
        QCOMPARE(h.ui.progressTitles, std::vector<std::string>{"Walking"});
        QCOMPARE(h.ui.progress.size(), std::size_t(2));
        QCOMPARE(h.ui.progress.back().status, std::string("Attempting to cancel process."));
        QVERIFY(!h.ui.progressOpen);

        // No update has the index -1, so the second run meets no cancel. The recorded updates are
        // cleared because the count below is for this run alone.
        h.ui.CancelAtProgress(-1);
        h.ui.progress.clear();
        h.dialogs.opens.push_back({walk});
        h.Trigger("aSMPlay");
        QCOMPARE(h.ResultsText(), QString("100000"));
        // ProcessStatus is called 100001 times, for n from 0 to 100000, yet at most three updates
        // may come through. The limit is an upper bound and not an exact count because the updates
        // depend on elapsed time.
        QVERIFY(h.ui.progress.size() <= 3);
    }

    // A line is kept at once but put into the box only when events run, so a script that logs many
    // lines does not redraw for each. Text() has to return the lines still waiting as well: "late"
    // is in it although no events ran after it was added.
    void ResultLinesShowWhenTheScriptLetsEventsRun() {
        Harness h;
        h.Window().show();
        auto* results = new TdResultTool(&h.Window());
        results->AddLine("early");
        QVERIFY(results->Box().toPlainText().isEmpty());
        QCoreApplication::processEvents();  // what RefreshDisplay does
        QCOMPARE(results->Box().toPlainText(), QString("early"));
        results->AddLine("late");
        QCOMPARE(results->Text(), QString("early\nlate"));
    }

    void TheResultsMenuClearsAndCopies() {
        Harness h;
        // The doubled backslash reaches the script as \n inside its string, so the second call
        // logs one text with a line break in it and the results show three lines from two calls.
        const std::string lines = h.MakeFile(
            "lines.js", "function Run() { ResultLog('first'); ResultLog('second\\nthird'); }");
        h.dialogs.opens.push_back({lines});
        h.Trigger("aSMPlay");
        auto* results = h.Window().findChild<TdResultTool*>("resultTool");
        QVERIFY(results);
        QCOMPARE(results->Text(), QString("first\nsecond\nthird"));
        // Actions are matched by their exact caption, with the ampersand that marks the shortcut
        // letter. A caption that is not there gives a null pointer, which the check below catches
        // before anything is triggered.
        const auto action = [&](const QString& caption) -> QAction* {
            for (QAction* a : results->Box().actions())
                if (a->text() == caption)
                    return a;
            return nullptr;
        };
        QVERIFY(action("&Clear") && action("Copy") && action("Copy All"));
        QTextCursor cursor = results->Box().textCursor();
        // The first move places the anchor at the start of the text, the second moves only the
        // position, so exactly the first line is selected and Copy can be told apart from Copy
        // All.
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        results->Box().setTextCursor(cursor);
        action("Copy")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("first"));
        action("Copy All")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("first\nsecond\nthird"));
        action("&Clear")->trigger();
        QVERIFY(results->Empty());
    }

    // The box shows the script's path, the description and the text of the failing line, separated
    // by " - " and " | ". The line keeps its indentation, so three spaces follow the bar: one of
    // the separator and two of the script.
    void AScriptErrorShowsSourceDescriptionAndLine() {
        Harness h;
        const std::string bad =
            h.MakeFile("bad.js", "function Run() {\n  Quodex.ResultLog('x');\n  nothing();\n}");
        h.dialogs.opens.push_back({bad});
        h.Trigger("aSMPlay");
        QCOMPARE(h.MessageTexts().back(),
                 QString::fromStdString(bad + " - nothing is not defined |   "
                                              "nothing();"));
    }
};

QTEST_MAIN(ScriptMacrosTest)
#include "script_macros_test.moc"
