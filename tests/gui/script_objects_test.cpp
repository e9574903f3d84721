// The objects scripts drive, through the JavaScript engine, against the real window: a walk of
// a file opened in blocks, the shared value store, the list index error, members not in this
// build, a syntax error and a runaway script stopped by its time-out.
#include <QMetaMethod>
#include <QMetaObject>
#include <QTest>
#include <set>

#include "assembly.h"
#include "automation/automation_members.h"
#include "automation/js_script_engine.h"
#include "automation/quodex_file_object.h"
#include "automation/quodex_object.h"
#include "automation/session_store.h"
#include "editor/text_editor.h"
#include "gui_fixture.h"

using quodex::ScriptValue;
using quodex::SessionStore;
using quodex::gui::JsScriptEngine;
using quodex::gui::TQuodexor;
using quodex::testing::Harness;

namespace {

// One script run as the macro commands will make it: a fresh engine state, Quodex published.
struct Run {
    Run(Harness& h, SessionStore& session, const std::string& code)
        : context(quodex::gui::ContextOf(h.Window(), h.dialogRunner)),
          quodex(
              context, {}, session, engine,
              [this](const std::string& line) { log.push_back(line); }, std::string()) {
        // The code is added last because its top-level statements run while it loads and may
        // already use the published object. The callback given to quodex holds this and writes to
        // log, so a Run has to stay where it was built and must not be copied or moved.
        engine.Reset();
        engine.SetTimeout(2000);
        engine.AddObject("Quodex", &quodex);
        loaded = engine.AddCode(code, "test.js");
    }
    // The script function named Run is called with the single argument "Test". On false the reason
    // is in engine.Error(). The result may be left out by callers that only need to know whether
    // the call worked.
    bool Call(ScriptValue* result = nullptr) {
        return engine.Run("Run", {std::string("Test")}, result);
    }

    // The order of these members matters. engine and context are built before quodex, which takes
    // both in its constructor, and members are destroyed in reverse order, so quodex goes while
    // the engine still exists.
    JsScriptEngine engine;
    quodex::gui::CommandContext context;
    TQuodexor quodex;
    std::vector<std::string> log;
    bool loaded = false;
};

// The names a QObject publishes: properties and invokable methods.
std::set<std::string> Published(const QMetaObject& meta) {
    std::set<std::string> names;
    // Starting at the offset leaves out what the base classes publish, such as objectName of
    // QObject.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names.insert(meta.property(i).name());
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        // Signals and slots are listed among the methods too, and this keeps only the invokable
        // ones. Overloads and the extra entries moc makes for default arguments share one name and
        // fall together in the set.
        if (meta.method(i).methodType() == QMetaMethod::Method)
            names.insert(meta.method(i).name().toStdString());
    }
    return names;
}

// The names come back as a set, like those of Published, so the order of the table does not matter
// when the two are compared.
std::set<std::string> Tabled(const quodex::AutomationInterface& in) {
    std::set<std::string> names;
    for (const auto& member : in.members)
        names.insert(std::string(member.name));
    return names;
}

}  // namespace

// The first two tests hold the member tables, the C++ objects and the view from inside a script
// against each other. The others run small scripts through Run and check the log, the return value
// or the engine's error.
class ScriptObjectsTest : public QObject {
    Q_OBJECT
  private slots:
    // The sets are compared for equality, so a member added only to the class or only to the table
    // fails here.
    void TheObjectsPublishExactlyTheTabledMembers() {
        QCOMPARE(Published(TQuodexor::staticMetaObject), Tabled(quodex::EditorInterface()));
        QCOMPARE(Published(quodex::gui::TQuodexFile::staticMetaObject),
                 Tabled(quodex::FileInterface()));
    }

    // A for-in loop also visits inherited enumerable names, so a stray member of a base class
    // would show up in the lists. The test above looks at the meta-objects, this one at what the
    // engine makes of them.
    void ScriptsSeeExactlyTheTabledMembers() {
        Harness h;
        SessionStore session;
        Run run(h, session, R"(
function Run() {
    var names = function (o) { var n = []; for (var k in o) n.push(k); return n.sort().join(" "); };
    Quodex.ResultLog(names(Quodex));
    Quodex.ResultLog(names(Quodex.CurrentFile));
})");
        QVERIFY2(run.Call(), run.engine.Error().description.c_str());
        // A std::set is already sorted, and for plain ASCII names its order is the same as that of
        // sort() in the script, so the two joined texts can be compared directly.
        const auto joined = [](const std::set<std::string>& names) {
            std::string all;
            for (const std::string& name : names)
                all += (all.empty() ? "" : " ") + name;
            return all;
        };
        QCOMPARE(run.log.size(), std::size_t(2));
        QCOMPARE(run.log[0], joined(Tabled(quodex::EditorInterface())));
        QCOMPARE(run.log[1], joined(Tabled(quodex::FileInterface())));
    }

    // The four log lines cover four rules. A method kept in a variable still works on its object,
    // and line(1) gives "bb" because lines count from zero. Members of the main object such as
    // Session are global names, but LineText is not. Session keys ignore case. Setting a read-only
    // property and calling with too few arguments both raise errors that a script can catch.
    void MethodsWorkKeptApartAndCallsAreChecked() {
        Harness h;
        QVERIFY(h.Window().OpenDocument(h.MakeFile("f.txt", "a\nbb\nccc"), false));
        SessionStore session;
        Run run(h, session, R"(
function Run() {
    var line = Quodex.CurrentFile.Line;
    Quodex.ResultLog(line(1) + " " + typeof LineText);
    Quodex.Session("K", "v");
    Quodex.ResultLog(Quodex.Session("k") + " " + Session("K"));
    try { Quodex.FileCount = 3; } catch (e) { Quodex.ResultLog(e.message); }
    try { Quodex.CurrentFile.Line(); } catch (e) { Quodex.ResultLog("too few"); }
})");
        QVERIFY2(run.Call(), run.engine.Error().description.c_str());
        QCOMPARE(run.log, (std::vector<std::string>{"bb undefined", "v v",
                                                    "Cannot assign to read-only property "
                                                    "\"FileCount\"",
                                                    "too few"}));
    }

    void AScriptWalksEveryBlockAndKeepsSessionValues() {
        // Five lines in blocks of two make the blocks L1-L2, L3-L4 and L5. The script's do loop
        // reads the block shown before it asks for the next, so the first block is not skipped,
        // and it ends when Next() returns false.
        Harness h(Harness::Blocks(2));
        QVERIFY(h.Window().OpenDocument(h.MakeFile("f.txt", Harness::Numbered(5)), false));
        SessionStore session;
        Run run(h, session, R"(
function Run(arg) {
    var f = Quodex.CurrentFile;
    var seen = [];
    do {
        for (var i = 0; i < f.LineCount; i++)
            seen.push(f.Line(i));
    } while (f.Next());
    Quodex.ResultLog(seen.join(","));
    Quodex.ResultLog(arg + " " + f.TotalLine + " " + Quodex.FileCount);
    Quodex.Session("A", 5);
    return Quodex.Session("a");
})");
        QVERIFY(run.loaded);
        ScriptValue result;
        QVERIFY2(run.Call(&result), run.engine.Error().description.c_str());
        // TotalLine is 5 after the walk although the last block holds a single line.
        QCOMPARE(run.log, (std::vector<std::string>{"L1,L2,L3,L4,L5", "Test 5 1"}));
        // The script stored a whole number, but script numbers come back as doubles, so the
        // comparison is with 5.0. The value was stored under "A" and read under "a".
        QVERIFY(result == ScriptValue(5.0));
        QVERIFY(session.Get("A") == ScriptValue(5.0));
        // A walk does not load the editor per block: the old block stays, read-only, and its
        // text never goes back over the new one; the end of the run shows the block reached.
        QVERIFY(h.Editor().isReadOnly());
        h.Docs().SyncDocumentText();
        QCOMPARE(h.Docs().Current()->Lines().JoinedText(), std::string_view("L5"));
        h.Docs().ShowIfStale();
        QCOMPARE(h.EditorText(), std::string("L5"));
        QVERIFY(!h.Editor().isReadOnly());
    }

    // Three kinds of failure are covered: an index outside the list, a member that exists by name
    // only, and code that does not parse. The first two load and fail when called, the third
    // already fails in AddCode. Each has its own Run, so no error is left over from the one
    // before.
    void FailuresReachTheScriptAsErrors() {
        Harness h;
        SessionStore session;
        Run outside(h, session, "function Run() { Quodex.Files(3); }");
        QVERIFY(!outside.Call());
        QCOMPARE(outside.engine.Error().description, std::string("List index out of bounds (3)"));

        Run missing(h, session, "function Run() {\n  Quodex.Print();\n}");
        QVERIFY(!missing.Call());
        QCOMPARE(missing.engine.Error().description,
                 std::string("Print is not available in this build"));
        // The line text is the script's second line with its indentation kept.
        QCOMPARE(missing.engine.Error().lineText, std::string("  Quodex.Print();"));

        Run broken(h, session, "function Run( {");
        QVERIFY(!broken.loaded);
        // The source is the name that was passed to AddCode along with the code.
        QCOMPARE(broken.engine.Error().source, std::string("test.js"));
    }

    void ARunawayScriptIsStoppedByItsTimeOut() {
        Harness h;
        SessionStore session;
        Run run(h, session, "function Run() { while (true) {} }");
        // This replaces the 2000 set in the constructor. It has to come before Call, which does
        // not return until the script is stopped.
        run.engine.SetTimeout(200);
        QVERIFY(!run.Call());
        QCOMPARE(run.engine.Error().description, std::string(JsScriptEngine::kTimedOutText));
        // The engine is usable again.
        Run after(h, session, "function Run() { return 1; }");
        QVERIFY(after.Call());
    }
};

QTEST_MAIN(ScriptObjectsTest)
#include "script_objects_test.moc"
